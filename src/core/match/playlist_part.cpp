// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/match/playlist_part.h"

#include "core/model/periods.h"

namespace velorix {

namespace {
constexpr int kRecapLength = 4;
const QString kNoYoutubeVideo = QStringLiteral("Charge d'abord la vid\u00e9o YouTube.");
} // namespace

// Titles are matched by their exact prefix, emoji included, so any detail after "But" or "Perte de
// Balle" still matches, while rewording those titles where events are recorded would silently
// empty the recap.
std::optional<QList<MatchEvent>> halfTimeRecapEvents(const QList<MatchEvent> &events)
{
    // The last list is the period still being played, so the one closed last sits just before it:
    // with 3 lists, index 1 is read. A single list means nothing has been closed yet, which is
    // told apart from a closed period with nothing to show.
    const QList<QList<MatchEvent>> periods = splitIntoPeriods(events);
    if (periods.size() < 2)
        return std::nullopt;
    QList<MatchEvent> picked;
    for (const MatchEvent &e : periods[periods.size() - 2]) {
        const bool conceded = e.team() == kTeamAway && e.actionTitle().startsWith(QStringLiteral("\U0001F7E2 But"));
        const bool lost =
            e.team() == kTeamHome && e.actionTitle().startsWith(QStringLiteral("\u26A0\uFE0F Perte de Balle"));
        if (conceded || lost)
            picked << e;
    }
    // Keeps the tail, since events come in match order: with 6 picked, mid(2) leaves indexes 2 to
    // 5.
    if (picked.size() > kRecapLength)
        picked = picked.mid(picked.size() - kRecapLength);
    return picked;
}

PlaylistPart::PlaylistPart(const MatchState &s, Ports ports, const DisplayPart &display, VideoPart &video)
    : m_match(s), m_ports(ports), m_display(display), m_video(video)
{
}

// Player number 0 stands for the bench and is shown as "Banc" instead of "#0". Icon, colour and
// label come from the display part, so a clip looks like the same action does elsewhere in the
// match.
HighlightLook PlaylistPart::highlightLook(const MatchEvent &event) const
{
    const QString player = event.playerNumber() == 0 ? QStringLiteral("Banc")
                                                     : QStringLiteral("#") + QString::number(event.playerNumber());
    return {m_display.eventIcon(event), m_display.eventColor(event),
            QStringList{m_display.displayTeam(event.team()), player, m_display.eventLabel(event)}.join(
                QStringLiteral(" \u00b7 "))};
}

// The two modes differ in what they hand over: YouTube gets a new player made by the factory for
// the current video id, while a recorded video is played on the match's own native player, which
// the playlist only borrows.
std::optional<PlaylistPlayer> PlaylistPart::playlistPlayer()
{
    if (m_match.isYoutubeMode) {
        const std::optional<QString> &id = m_video.youtubeVideoId();
        if (!id) {
            m_ports.messages.showMessage(kNoYoutubeVideo, 4000);
            return std::nullopt;
        }
        if (!m_ports.youtube)
            return std::nullopt;
        // Pausing comes after the id and factory checks, so a refused playlist leaves the live
        // video as it was.
        if (YoutubePlayer *live = m_video.youtubePlayer())
            live->pause();
        PlaylistPlayer player;
        player.youtube = m_ports.youtube->create();
        player.youtubeVideoId = *id;
        return player;
    }
    VideoPlayer *native = m_video.player();
    if (!native || !native->state().initialized)
        return std::nullopt;
    // A live stream can have an initialized player too, so it needs its own refusal, with a
    // message saying why.
    if (m_video.liveStreamShown()) {
        m_ports.messages.showMessage(kPlaylistsNeedRecordedVideo, 4000);
        return std::nullopt;
    }
    PlaylistPlayer player;
    player.native = native;
    return player;
}

// `closed` is passed on only when the screen opens; on each early return it is dropped without
// being run.
void PlaylistPart::playHighlights(const QList<MatchEvent> &events, std::function<void()> closed)
{
    // Both lists grow together: looks[i] describes kept[i], and events without a video position
    // enter neither.
    QList<MatchEvent> kept;
    QList<HighlightLook> looks;
    for (const MatchEvent &e : events) {
        if (e.videoPositionMs()) {
            kept << e;
            looks << highlightLook(e);
        }
    }
    if (kept.isEmpty()) {
        m_ports.messages.showMessage(QStringLiteral("Aucune action avec rep\u00e8re vid\u00e9o dans ce filtre."), 4000);
        return;
    }
    std::optional<PlaylistPlayer> player = playlistPlayer();
    if (!player || !m_ports.screens)
        return;
    m_ports.screens->showHighlights(
        std::make_unique<HighlightsPlaylist>(std::move(*player), std::move(kept), std::move(looks)), std::move(closed));
}

void PlaylistPart::playSequences(const QList<VideoSequence> &sequences)
{
    if (sequences.isEmpty()) {
        m_ports.messages.showMessage(QStringLiteral("Aucune s\u00e9quence dans ce filtre."), 4000);
        return;
    }
    std::optional<PlaylistPlayer> player = playlistPlayer();
    if (!player || !m_ports.screens)
        return;
    m_ports.screens->showSequences(std::make_unique<SequencesPlaylist>(std::move(*player), sequences, m_ports.audio));
}

void PlaylistPart::playHalfTimeRecap()
{
    // Nothing means no period has been closed and ends silently; an empty list means a closed
    // period without a goal conceded or a turnover, which the user is told.
    const std::optional<QList<MatchEvent>> recap = halfTimeRecapEvents(m_match.events);
    if (!recap)
        return;
    if (recap->isEmpty()) {
        m_ports.messages.showMessage(
            QStringLiteral("Aucun but encaiss\u00e9 ni perte de balle \u00e0 revoir sur cette p\u00e9riode."), 4000);
        return;
    }
    // The recap does not look at video positions, so playHighlights() may still drop some of its
    // events, or all of them and show its own message.
    playHighlights(*recap);
}

bool PlaylistPart::clipsPlayable() const
{
    return m_video.videoSeekAvailable() && !m_video.liveStreamShown();
}

bool PlaylistPart::halfTimeRecapAvailable() const
{
    // One break is enough for halfTimeRecapEvents() to have a closed period to look back on.
    return clipsPlayable() && periodBreaksSoFar(m_match.events) >= 1;
}

// Number 0 selects the team's actions recorded without a player, the ones shown as "Banc".
QList<MatchEvent> playerEvents(const QList<MatchEvent> &events, bool home, int number)
{
    const QString &team = home ? kTeamHome : kTeamAway;
    QList<MatchEvent> mine;
    for (const MatchEvent &e : events)
        if (e.team() == team && e.playerNumber() == number)
            mine << e;
    return mine;
}

void PlaylistPart::playPlayerHighlights(bool home, int number, std::function<void()> closed)
{
    playHighlights(playerEvents(m_match.events, home, number), std::move(closed));
}

} // namespace velorix
