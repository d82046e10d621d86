// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/match/tagging_part.h"

#include "core/model/action_catalogue.h"

#include <QPointer>

namespace velorix {

namespace {
// Fills the player's number into the %1 of the title and copies the buttons into a list of their
// own, since an initializer_list does not own its elements beyond the call. The four public
// dialogs below are built through it. The title is read as UTF-8, so the accented ones need string
// literals encoded that way.
ChoiceSet choices(const char *title, int player, std::initializer_list<Choice> buttons)
{
    return {QString::fromUtf8(title).arg(player), QList<Choice>(buttons)};
}

// "Qui a fait : {action} ?": a built-in action named in its button's case, emoji kept
// ("⚠️ Perte de balle"; the stored title keeps the catalogue's words), any other title whole.
QString playerPickerTitle(const QString &title)
{
    // The suffix is compared without case, then cut off by its length and replaced by the label. A
    // title "X Perte De Balle" with the label "Perte de balle" keeps "X " and ends in the label's
    // own case. A built-in title that does not end with its label falls through to the plain form
    // below.
    for (const ActionMeta &meta : actionCatalogue()) {
        if (title == meta.title && meta.title.endsWith(meta.label, Qt::CaseInsensitive))
            return QStringLiteral("Qui a fait : %1 ?").arg(meta.title.chopped(meta.label.size()) + meta.label);
    }
    return QStringLiteral("Qui a fait : %1 ?").arg(title);
}

// A plain button, with the optional third member left empty. The label carries the emoji and is
// only shown; the value, without it, is the answer recordActionForPlayer() compares or builds the
// title from.
Choice same(const QString &label, const QString &value)
{
    return {label, value, std::nullopt};
}
} // namespace

// The values differ from the labels here: the button "Jaune" answers "Carton Jaune", and that
// longer text is what foulTitle() receives.
ChoiceSet sanctionChoices(int player)
{
    return choices("Sanction Faute (Joueur #%1)", player,
                   {same(QStringLiteral("\U0001F3F3\uFE0F Simple"), QStringLiteral("Simple")),
                    same(QStringLiteral("\U0001F7E8 Jaune"), QStringLiteral("Carton Jaune")),
                    same(QStringLiteral("\u23F1\uFE0F 2 min"), QStringLiteral("2 min")),
                    same(QStringLiteral("\U0001F7E5 Rouge"), QStringLiteral("Carton Rouge")),
                    same(QStringLiteral("\U0001F7E6 Bleu"), QStringLiteral("Carton Bleu"))});
}

// The last button does not name an error. Its value is the kZoneChoice marker, which
// recordActionForPlayer() must catch before building a title, or the marker would be passed on as
// an error type.
ChoiceSet turnoverErrorChoices(int player)
{
    return choices("Type d'erreur (Joueur #%1)", player,
                   {same(QStringLiteral("\U0001F500 Mauvaise passe"), QStringLiteral("Mauvaise passe")),
                    same(QStringLiteral("\U0001F6B6\u200D\u2642\uFE0F Marcher"), QStringLiteral("Marcher")),
                    same(QStringLiteral("\U0001F4A5 Passage en force"), QStringLiteral("Passage en force")),
                    same(QStringLiteral("\U0001F3C0 Reprise dribble"), QStringLiteral("Reprise dribble")),
                    same(QStringLiteral("\u26A0\uFE0F Perte ballon"), QStringLiteral("Perte ballon")),
                    {QStringLiteral("\U0001F4CD Zone"), kZoneChoice, 0xFF2E7DD7}});
}

// Asked for a save before the goal-zone picker; both answers go into saveTitle().
ChoiceSet saveShotTypeChoices(int player)
{
    return choices("Zone du tir arr\u00eat\u00e9 (Joueur #%1)", player,
                   {same(QStringLiteral("\U0001F985 Tir aile"), QStringLiteral("Tir aile")),
                    same(QStringLiteral("\U0001F4A5 Tir lointain"), QStringLiteral("Tir lointain")),
                    same(QStringLiteral("\U0001F93E\u200D\u2642\uFE0F Tir 6m"), QStringLiteral("Tir 6m")),
                    same(QStringLiteral("\U0001F3AF Tir 7m"), QStringLiteral("Tir 7m"))});
}

// The answer goes to interceptionTitle() and is the only detail asked for an interception.
ChoiceSet interceptionChoices(int player)
{
    return choices(
        "Type d'interception (Joueur #%1)", player,
        {same(QStringLiteral("\U0001F500 Passe intercept\u00e9e"), QStringLiteral("Passe intercept\u00e9e")),
         same(QStringLiteral("\U0001F3C0 Dribble contr\u00e9"), QStringLiteral("Dribble contr\u00e9")),
         same(QStringLiteral("\U0001F945 Relance intercept\u00e9e"), QStringLiteral("Relance intercept\u00e9e")),
         same(QStringLiteral("\u26A1 Contre-attaque d\u00e9clench\u00e9e"),
              QStringLiteral("Contre-attaque d\u00e9clench\u00e9e"))});
}

// The match state, the video part and the autosave part are kept as references, as are most of the
// ports, so they must outlive this object.
TaggingPart::TaggingPart(MatchState &s, Ports ports, VideoPart &video, AutosavePart &autosave,
                         std::function<void()> changed)
    : m_match(s), m_ports(ports), m_video(video), m_autosave(autosave), m_changed(std::move(changed))
{
}

std::optional<int> TaggingPart::effectiveGoalieOnNet(bool isHome) const
{
    // A selected number is returned as it is, without checking that it is still in the goalkeeper
    // list.
    const std::optional<int> &selected = isHome ? m_match.homeGoalieOnNet : m_match.awayGoalieOnNet;
    if (selected)
        return selected;
    // The fallback needs exactly one goalkeeper: a list holding 12 alone gives 12, while 1 and 16
    // together give none, because nothing tells which of them is in goal.
    const QList<int> &goalies = isHome ? m_match.homeGoalies : m_match.awayGoalies;
    return goalies.size() == 1 ? std::optional<int>(goalies.front()) : std::nullopt;
}

// From here on the chosen number wins over the fallback of effectiveGoalieOnNet(), even for a team
// with a single goalkeeper.
void TaggingPart::setGoalieOnNet(bool isHome, int number)
{
    (isHome ? m_match.homeGoalieOnNet : m_match.awayGoalieOnNet) = number;
    m_changed();
}

TaggingPart::Capture TaggingPart::captureNow() const
{
    // The position is read once and also decides the live flag: without a position the flag is
    // false, even when videoPlaying() is true. That happens when the camera records while the
    // match already has an earlier local video.
    const std::optional<qint64> position = m_video.currentVideoPositionMs();
    return {m_match.matchClockMs, position, m_ports.clock.nowMs(), position && m_video.videoPlaying()};
}

void TaggingPart::recordActionWithPlayer(const QString &title, bool isHome)
{
    // Taken before the player picker opens and handed on unchanged, so an event tapped at 10:00
    // keeps 10:00 even if choosing the player takes several seconds.
    const Capture capture = captureNow();
    const QList<int> &roster = isHome ? m_match.homeRoster : m_match.awayRoster;
    if (roster.isEmpty()) {
        m_ports.messages.showMessage(QStringLiteral("Aucun joueur configur\u00e9 !"), 4000);
        return;
    }
    if (!m_ports.dialogs)
        return;
    // The picker may run an event loop in which this object is destroyed. The guard is tested
    // before any member is touched again; a dismissed picker also ends here, with nothing
    // recorded.
    QPointer<TaggingPart> self(this);
    // The last argument is true for a turnover alone, the one action for which
    // recordActionForPlayer() gives player number 0 a meaning of its own.
    const std::optional<int> player =
        m_ports.dialogs->askPlayer(playerPickerTitle(title), roster, isHome ? m_match.homeGoalies : m_match.awayGoalies,
                                   title == titles::kTurnover);
    if (!self || !player)
        return;
    recordActionForPlayer(title, isHome, *player, capture);
}

// For a player who is already known: the moment is captured here, still ahead of the detail
// dialogs.
void TaggingPart::recordActionForPlayer(const QString &title, bool isHome, int playerNumber)
{
    recordActionForPlayer(title, isHome, playerNumber, captureNow());
}

// Asks for the details the kind of action needs, builds the title from the answers, then appends
// one event, notifies and saves. The title selects the branch, so it must equal a catalogue
// constant exactly; without dialogs it is stored as it came, except for passive play.
void TaggingPart::recordActionForPlayer(const QString &title, bool isHome, int playerNumber, const Capture &capture)
{
    // Read before the detail dialogs, since the clock can be started or stopped while they are
    // open. The warning at the end is about the moment of the tap.
    const bool clockWasRunning = m_match.clockRunning;
    QString built = title;
    // These stay empty for actions other than shots, and for a shot whose location was not given.
    std::optional<double> shotX;
    std::optional<double> shotY;
    TaggingDialogs *dialogs = m_ports.dialogs;
    QPointer<TaggingPart> self(this);
    // Every dialog runs its own event loop: the state may be gone when it returns.
    const auto alive = [&self] { return !self.isNull(); };

    if (dialogs && (title == titles::kGoal || title == titles::kMissedShot)) {
        const bool goal = title == titles::kGoal;
        const std::optional<ShotLocation> shot =
            dialogs->askShotLocation(goal ? QStringLiteral("But") : QStringLiteral("Tir"), playerNumber);
        if (!alive())
            return;
        if (shot) {
            shotX = shot->x;
            shotY = shot->y;
        }
        if (!goal) {
            built = missedShotTitle(shot);
        } else if (shot) {
            ++(isHome ? m_match.homeScore : m_match.awayScore);
            const std::optional<QString> cage = dialogs->askGoalZone(QStringLiteral("But"), playerNumber);
            if (!alive())
                return;
            // Charged to the goalkeeper in goal once the goal-zone picker has closed.
            built = goalTitle(shot, cage, effectiveGoalieOnNet(!isHome));
        }
    } else if (dialogs && title == titles::kFoul) {
        const QString sanction = dialogs->askChoice(sanctionChoices(playerNumber));
        if (!alive())
            return;
        // Must come before the general turnover branch, which would otherwise ask which error
        // player 0 made. It needs no dialog, so it also works where there are none.
        built = foulTitle(sanction);
    } else if (title == titles::kTurnover && playerNumber == 0) {
        built = passivePlayTurnoverTitle();
    } else if (dialogs && title == titles::kTurnover) {
        const QString error = dialogs->askChoice(turnoverErrorChoices(playerNumber));
        if (!alive())
            return;
        if (error == kZoneChoice) {
            // With no zone chosen, the title keeps its plain turnover form and the event is still
            // recorded.
            const std::optional<QString> zone = dialogs->askTurnoverZone(playerNumber);
            if (!alive())
                return;
            if (zone)
                built = turnoverTitleWithZone(*zone);
        } else {
            built = turnoverTitleWithError(error);
        }
    } else if (dialogs && title == titles::kSave) {
        const QString shotType = dialogs->askChoice(saveShotTypeChoices(playerNumber));
        if (!alive())
            return;
        const std::optional<QString> cage = dialogs->askGoalZone(QStringLiteral("Arr\u00eat"), playerNumber);
        if (!alive())
            return;
        built = saveTitle(shotType, cage);
    } else if (dialogs && title == titles::kInterception) {
        const QString type = dialogs->askChoice(interceptionChoices(playerNumber));
        if (!alive())
            return;
        built = interceptionTitle(type);
    }
    // Anything else is a custom action: its id is the whole title.

    m_match.events.append(MatchEvent({.timestampMs = capture.timestampMs,
                                      .team = isHome ? kTeamHome : kTeamAway,
                                      .playerNumber = playerNumber,
                                      .actionTitle = built,
                                      .videoPositionMs = capture.videoPositionMs,
                                      .shotX = shotX,
                                      .shotY = shotY,
                                      .capturedAt = capture.capturedAt,
                                      .videoPositionLive = capture.videoPositionLive}));
    // The event is already in the list when the listeners are told and the state is saved, so both
    // see it.
    m_changed();
    m_autosave.persistState();
    // The event is kept despite a stopped clock; the message only tells that its match time is
    // doubtful. It is skipped while the screen is not shown.
    if (!clockWasRunning && m_ports.screen.isShown())
        m_ports.messages.showMessage(QStringLiteral("\u26A0\uFE0F Le chronom\u00e8tre \u00e9tait \u00e0 l'arr\u00eat : "
                                                    "l'horodatage de cette action n'est pas fiable."),
                                     4000, 0xFFF57C00);
}

void TaggingPart::undoLastAction()
{
    // takeLast() needs a list that is not empty, so an undo with nothing recorded ends here
    // without a notification or a save.
    if (m_match.events.isEmpty())
        return;
    // Takes the end of the list, which is the last event appended and not necessarily the one with
    // the latest match time. The copy is needed because its title and team are read after the
    // removal.
    const MatchEvent last = m_match.events.takeLast();
    if (isGoal(last.actionTitle())) {
        int &score = last.team() == kTeamHome ? m_match.homeScore : m_match.awayScore;
        if (score > 0)
            --score;
    }
    m_changed();
    m_autosave.persistState();
}

} // namespace velorix
