// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/analysis/analysis_presenter.h"

#include "core/match/main_screen_state.h"
#include "core/model/event_display.h"

namespace velorix {

namespace {
// Stands between a match and the screen that analyses it: it keeps the chosen view and filters,
// and derives from them the chips, rows and lists to show. rebuild() does the deriving; it runs at
// construction, on the match's changed signal and after a filter choice, and passes the signal on
// only when something shown differs. Row numbers taken by the methods are positions in the
// filtered list, which in turn holds positions in the match's events, so they are good until the
// next rebuild. Edits are handed to the match's own parts and come back through its changed
// signal. The match is held by a QPointer, which turns null if the match is destroyed first.
const QString kSeparator = QStringLiteral(" \u00b7 ");

qint64 notBelowZero(qint64 v)
{
    return v < 0 ? 0 : v;
}
} // namespace

// A negative number brings its own minus sign, so only the other branch adds a sign: -5 gives
// "-5s" and 5 gives "+5s".
QString TimeCorrection::stepText(int seconds)
{
    return (seconds < 0 ? QStringLiteral("%1s") : QStringLiteral("+%1s")).arg(seconds);
}

// The event is copied along with its index, so the dialog keeps working on what it opened with
// even if the match's list changes meanwhile.
TimeCorrection::TimeCorrection(qsizetype index, const MatchEvent &event)
    : m_index(index), m_event(event), m_matchTimeMs(event.timestampMs()), m_videoPositionMs(event.videoPositionMs())
{
}

// The limit at zero applies at each step and to each time separately, so a step back and the same
// step forward may not cancel out: from 3000 ms, -5 gives 0 and +5 then gives 5000. An event
// without a video position stays without one.
void TimeCorrection::nudge(int seconds)
{
    const qint64 stepMs = qint64(seconds) * 1000;
    m_matchTimeMs = notBelowZero(m_matchTimeMs + stepMs);
    if (m_videoPositionMs)
        m_videoPositionMs = notBelowZero(*m_videoPositionMs + stepMs);
}

// With no value the state starts as None and rebuild() then reads it from the match. A given true
// fixes it at Ready and a given false at None, and rebuild() leaves it alone from then on.
AnalysisPresenter::AnalysisPresenter(MainScreenState &state, std::optional<bool> videoSeekable, QObject *parent)
    : QObject(parent), m_state(&state), m_followsVideo(!videoSeekable),
      m_video(videoSeekable.value_or(false) ? AnalysisVideo::Ready : AnalysisVideo::None)
{
    connect(&state, &MainScreenState::changed, this, &AnalysisPresenter::rebuild);
    // Fills the lists before anyone can ask for them. Nothing outside can be connected yet, so the
    // owner must read the first contents itself.
    rebuild();
}

QString AnalysisPresenter::videoBannerText() const
{
    switch (m_video) {
    case AnalysisVideo::Opening:
        return QStringLiteral("Ouverture de la vid\u00e9o\u2026");
    case AnalysisVideo::None:
        return QStringLiteral("Aucune vid\u00e9o charg\u00e9e : les actions sont list\u00e9es mais non cliquables vers "
                              "la vid\u00e9o.");
    case AnalysisVideo::LiveStream:
        return kPlaylistsNeedRecordedVideo;
    case AnalysisVideo::Ready:
        break;
    }
    return {};
}

// No rebuild is needed, since the lists are kept ready for all three views and none depends on the
// view chosen.
void AnalysisPresenter::setView(AnalysisView view)
{
    if (view == m_view)
        return;
    m_view = view;
    emit changed();
}

// The numbers count the match's whole lists, not what the label filter leaves. The chip values are
// the AnalysisView values as integers.
QList<AnalysisChip> AnalysisPresenter::viewChips() const
{
    if (!m_state)
        return {};
    const MatchState &s = m_state->state();
    return {
        chip(QStringLiteral("Actions"), m_view == AnalysisView::Actions, kDefaultChipColor, int(AnalysisView::Actions)),
        chip(QStringLiteral("S\u00e9quences (%1)").arg(s.sequences.size()), m_view == AnalysisView::Sequences,
             kDefaultChipColor, int(AnalysisView::Sequences)),
        chip(QStringLiteral("Annotations (%1)").arg(s.annotations.size()), m_view == AnalysisView::Annotations,
             kDefaultChipColor, int(AnalysisView::Annotations))};
}

void AnalysisPresenter::choose(ChipRowKind kind, const QVariant &value)
{
    const bool all = !value.isValid();
    switch (kind) {
    case ChipRowKind::Team:
        m_filters.team = all ? std::nullopt : std::optional<QString>(value.toString());
        // The number was picked among another team's players and may not exist in the new one,
        // which would leave an empty list with no player chip selected.
        m_filters.player.reset();
        break;
    case ChipRowKind::Action:
        m_filters.action = all ? std::nullopt : std::optional<QString>(value.toString());
        break;
    case ChipRowKind::Phase:
        m_filters.phase = all ? std::nullopt : std::optional<QString>(value.toString());
        break;
    case ChipRowKind::Player:
        m_filters.player = all ? std::nullopt : std::optional<int>(value.toInt());
        break;
    case ChipRowKind::Label:
        // The label filter lives outside m_filters because it narrows the sequences, not the
        // events.
        m_labelFilter = all ? std::nullopt : std::optional<QString>(value.toString());
        break;
    }
    rebuild();
}

AnalysisChip AnalysisPresenter::chip(const QString &text, bool selected, quint32 color, const QVariant &value) const
{
    return {text, selected, color, value};
}

void AnalysisPresenter::rebuild()
{
    if (!m_state)
        return;
    const MatchState &s = m_state->state();
    const AnalysisVideo videoBefore = m_video;
    // The old results are kept aside for the comparison at the end. QList shares its data until
    // one side is modified, so these copies cost little.
    const QList<qsizetype> filteredBefore = m_filtered;
    const QList<AnalysisChipRow> rowsBefore = m_actionRows;
    const AnalysisChipRow labelsBefore = m_labelRow;
    if (m_followsVideo) {
        // The video of a reopened match opens a little after the screen: the screen follows it.
        const VideoPart &video = m_state->video();
        // The order decides when several hold: a live stream counts as one even if seeking is
        // reported available, and connecting matters only while the video cannot be sought.
        m_video = video.liveStreamShown()      ? AnalysisVideo::LiveStream
                  : video.videoSeekAvailable() ? AnalysisVideo::Ready
                  : video.connecting()         ? AnalysisVideo::Opening
                                               : AnalysisVideo::None;
    }
    m_filtered = filtered(s.events, m_filters);
    buildActionRows();

    // Only the chips are replaced; the row's kind and caption stay as initialised in the class.
    m_labelRow.chips.clear();
    m_labelRow.chips.append(chip(QStringLiteral("Toutes"), !m_labelFilter, kDefaultChipColor, QVariant()));
    for (const QString &label : sequenceLabels(s.sequences))
        m_labelRow.chips.append(chip(label, m_labelFilter == label, kDefaultChipColor, label));
    m_sequences = velorix::filteredSequences(s.sequences, m_labelFilter);
    m_annotations = annotationsByPosition(s.annotations);

    // The match changes every second while its clock runs, which this screen does not show: it is
    // laid out and painted again only when something it shows changed. The lists are shared with
    // the match until it edits them, so an unchanged one compares at once.
    const bool same = m_video == videoBefore && m_filtered == filteredBefore && m_actionRows == rowsBefore &&
                      m_labelRow == labelsBefore && s.events == m_shownEvents && s.sequences == m_shownSequences &&
                      s.annotations == m_shownAnnotations && s.customActions == m_shownCustomActions;
    if (same && m_shownOnce)
        return;
    m_shownOnce = true;
    m_shownEvents = s.events;
    m_shownSequences = s.sequences;
    m_shownAnnotations = s.annotations;
    m_shownCustomActions = s.customActions;
    // Comes last, so that a slot reading the presenter finds the new lists, and a rebuild started
    // from such a slot compares against what has just been recorded.
    emit changed();
}

// The team and action rows are there whatever the match holds, while the phase and player rows
// come and go with its events. A row is therefore to be told by its kind, not by its position.
void AnalysisPresenter::buildActionRows()
{
    const MatchState &s = m_state->state();
    const DisplayPart &display = m_state->display();
    m_actionRows.clear();

    AnalysisChipRow team{ChipRowKind::Team, QStringLiteral("\u00c9quipe"), {}};
    team.chips = {chip(QStringLiteral("Toutes"), !m_filters.team, kDefaultChipColor, QVariant()),
                  chip(display.homeTeamName(), m_filters.team == kTeamHome, kHomeTeamColor, kTeamHome),
                  chip(display.awayTeamName(), m_filters.team == kTeamAway, kAwayTeamColor, kTeamAway)};
    m_actionRows.append(team);

    AnalysisChipRow action{ChipRowKind::Action, QStringLiteral("Action"), {}};
    action.chips.append(chip(QStringLiteral("Toutes"), !m_filters.action, kDefaultChipColor, QVariant()));
    // The chip shows the label but sets the title, since filtered() compares titles.
    for (const ActionMeta &meta : actionCatalogue())
        action.chips.append(chip(meta.label, m_filters.action == meta.title, meta.color, meta.title));
    for (const QString &title : customActionTitlesInMatch(s.events)) {
        // The title was collected from this same list, so the search finds an event and the result
        // can be dereferenced. That first event gives the chip its label and colour.
        const auto first = std::find_if(s.events.begin(), s.events.end(),
                                        [&](const MatchEvent &e) { return e.actionTitle() == title; });
        action.chips.append(
            chip(display.eventLabel(*first), m_filters.action == title, display.eventColor(*first), title));
    }
    m_actionRows.append(action);

    if (anyPhaseTagged(s.events)) {
        AnalysisChipRow phase{ChipRowKind::Phase, QStringLiteral("Phase"), {}};
        phase.chips = {chip(QStringLiteral("Toutes"), !m_filters.phase, kDefaultChipColor, QVariant())};
        for (const QString &word : {kPhaseCounterAttackWord, kPhaseSetAttackWord})
            phase.chips.append(chip(word, m_filters.phase == word, kDefaultChipColor, word));
        m_actionRows.append(phase);
    }

    // Only the team narrows the players, not the action or phase, so a player's chip stays on
    // offer even when the other filters leave none of that player's events.
    const QList<int> players = playerChoices(s.events, m_filters.team);
    if (!players.isEmpty()) {
        AnalysisChipRow player{ChipRowKind::Player, QStringLiteral("Joueur"), {}};
        player.chips = {chip(QStringLiteral("Tous"), !m_filters.player, kDefaultChipColor, QVariant())};
        for (int n : players)
            player.chips.append(chip(QStringLiteral("#%1").arg(n), m_filters.player == n, kDefaultChipColor, n));
        m_actionRows.append(player);
    }
}

QList<MatchEvent> AnalysisPresenter::filteredEvents() const
{
    QList<MatchEvent> events;
    if (!m_state)
        return events;
    events.reserve(m_filtered.size());
    for (qsizetype i : m_filtered)
        events.append(m_state->state().events.at(i));
    return events;
}

// Needs a live match and a row from 0 up to, but not including, the size of m_filtered; neither is
// checked here. The reference points into the match's own list, so it must not be kept across an
// edit.
const MatchEvent &AnalysisPresenter::filteredEvent(int row) const
{
    return m_state->state().events.at(m_filtered.at(row));
}

AnalysisActionRow AnalysisPresenter::actionRow(int row) const
{
    const MatchEvent &e = filteredEvent(row);
    const DisplayPart &display = m_state->display();
    AnalysisActionRow r;
    r.icon = display.eventIcon(e);
    r.color = display.eventColor(e);
    // Shirt number 0 marks an action of the bench, which is also why playersFor() leaves it out of
    // the player chips.
    const QString player = e.playerNumber() == 0 ? QStringLiteral("Banc") : QStringLiteral("#%1").arg(e.playerNumber());
    r.teamLine = display.displayTeam(e.team()) + kSeparator + player;
    r.label = display.eventLabel(e);
    r.detailLine = DisplayPart::formatDuration(e.timestampMs()) + kSeparator + r.label;
    r.anchor = e.videoSyncAnchor();
    r.hasVoiceNote = e.audioNotePath().has_value();
    return r;
}

QString AnalysisPresenter::actionCountText() const
{
    return QStringLiteral("%1 action(s)").arg(m_filtered.size());
}

bool AnalysisPresenter::hasSequences() const
{
    return m_state && !m_state->state().sequences.isEmpty();
}

QString AnalysisPresenter::sequenceCountText() const
{
    return QStringLiteral("%1 s\u00e9quence(s)").arg(m_sequences.size());
}

QString AnalysisPresenter::sequenceLine(const VideoSequence &sequence, bool withNote)
{
    QString line =
        DisplayPart::formatDuration(sequence.startMs) + kSeparator + DisplayPart::formatDuration(sequence.durationMs());
    if (withNote && sequence.note && !sequence.note->isEmpty())
        line += kSeparator + *sequence.note;
    return line;
}

// hasSequences() looks at the match's whole list, which tells a filter that matches nothing from a
// match with no sequence at all.
QString AnalysisPresenter::emptySequencesText() const
{
    if (hasSequences())
        return QStringLiteral("Aucune s\u00e9quence pour ce filtre");
    return QStringLiteral("Aucune s\u00e9quence marqu\u00e9e. Pendant la lecture vid\u00e9o, utilise le bouton "
                          "\"marque-page\" pour isoler une d\u00e9fense, une combinaison...");
}

// Counts over the whole match whatever the label filter shows, and gives 0 once the match is gone.
int AnalysisPresenter::sequencesWithLabel(const QString &label) const
{
    if (!m_state)
        return 0;
    const QList<VideoSequence> &all = m_state->state().sequences;
    return int(std::count_if(all.begin(), all.end(), [&](const VideoSequence &s) { return s.label == label; }));
}

QString AnalysisPresenter::annotationCountText() const
{
    return QStringLiteral("%1 annotation(s)").arg(m_annotations.size());
}

QString AnalysisPresenter::strokeCountText(const VideoAnnotation &annotation)
{
    return QStringLiteral("%1 trait(s)").arg(annotation.strokes.size());
}

// The hint about drawing appears only while the video can be sought, since it speaks of a paused
// picture.
QString AnalysisPresenter::emptyAnnotationsText() const
{
    return videoSeekable() ? QStringLiteral("Aucune annotation. Sur une image en pause, utilise le bouton crayon pour "
                                            "dessiner une fl\u00e8che ou un trac\u00e9.")
                           : QStringLiteral("Aucune annotation dans ce match.");
}

void AnalysisPresenter::seekToEvent(int row)
{
    // The match is tested first because filteredEvent() dereferences it. Without a seekable video
    // the call does nothing.
    if (m_state && videoSeekable())
        m_state->sync().seekToEvent(filteredEvent(row));
}

void AnalysisPresenter::showVoiceNote(int row)
{
    if (m_state)
        m_state->voiceNotes().showEventVoiceNoteDialog(filteredEvent(row));
}

// Turns the row into the event's place in the match's list, which the later edit needs: with
// m_filtered holding 0, 3, 5, row 1 gives index 3. The match must still exist, as for
// filteredEvent().
TimeCorrection AnalysisPresenter::timeCorrection(int row) const
{
    return TimeCorrection(m_filtered.at(row), filteredEvent(row));
}

// Sends both times, nudged or not, with the index and the event as it was when the dialog opened.
// The lists are not rebuilt here; that is left to the match's changed signal.
void AnalysisPresenter::saveTimeCorrection(const TimeCorrection &correction)
{
    if (m_state)
        m_state->sync().adjustEventTime(correction.index(), correction.event(), correction.matchTimeMs(),
                                        correction.videoPositionMs());
}

// An event without a video position has nothing to anchor, so the call then does nothing.
void AnalysisPresenter::confirmAnchor(const TimeCorrection &correction)
{
    // Only the video position is kept: the match time nudged meanwhile is not saved.
    if (m_state && correction.videoPositionMs())
        m_state->sync().setVideoSyncAnchor(correction.index(), correction.event(), *correction.videoPositionMs());
}

void AnalysisPresenter::removeAnchor(const TimeCorrection &correction)
{
    if (m_state)
        m_state->sync().clearVideoSyncAnchor(correction.index(), correction.event());
}

void AnalysisPresenter::renameLabel(const QString &oldLabel, const QString &text)
{
    if (!m_state)
        return;
    // The trimmed name serves the filter, while the text goes on to the match as typed. If the
    // filter still held the old label during the rename, the rebuild it sets off would look for a
    // label no longer there and show an empty list.
    const QString name = text.trimmed();
    // Set before the rename, whose change rebuilds the lists under the new name.
    if (m_labelFilter == oldLabel && !name.isEmpty())
        m_labelFilter = name;
    m_state->sequences().renameSequenceLabel(oldLabel, text);
    // Brings the lists in line with the moved filter even if the rename sent no signal. If one has
    // already rebuilt them, the comparison finds nothing new and changed() is not sent again.
    rebuild();
}

// Renames one sequence and leaves the label filter alone, so a sequence given another label drops
// out of a list filtered by its old one.
void AnalysisPresenter::renameSequence(const QString &id, const QString &text)
{
    if (m_state)
        m_state->sequences().renameSingleSequence(id, text);
}

void AnalysisPresenter::deleteSequence(const QString &id)
{
    if (m_state)
        m_state->sequences().deleteSequence(id);
}

// Reviewing needs a video that can be sought, whereas deleteAnnotation() below works without one.
void AnalysisPresenter::reviewAnnotation(const VideoAnnotation &annotation)
{
    if (m_state && videoSeekable())
        m_state->drawing().reviewAnnotation(annotation);
}

void AnalysisPresenter::deleteAnnotation(const QString &id)
{
    if (m_state)
        m_state->drawing().deleteAnnotation(id);
}

} // namespace velorix
