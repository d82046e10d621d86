// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/match/clip_playlist.h"
#include "core/match/display_part.h"
#include "core/match/video_part.h"
#include "core/model/match_state.h"
#include "core/ports/audio_ports.h"
#include "core/ports/playlist_ports.h"
#include "core/ports/screen_ports.h"
#include "core/ports/video_ports.h"

#include <memory>
#include <optional>

namespace velorix {

// The recap of the period closed last: its goals conceded and own turnovers, the last 4 of them
// at most, in order. Nothing while no period has been closed.
std::optional<QList<MatchEvent>> halfTimeRecapEvents(const QList<MatchEvent> &events);
// Every action of one player of the team, in order.
QList<MatchEvent> playerEvents(const QList<MatchEvent> &events, bool home, int number);

// The ways into a playlist from the match: chosen actions, sequences, the recap of the period
// just closed, a player's actions from the "Bilan".
class PlaylistPart final {
public:
    struct Ports {
        MessagePort &messages;
        PlaylistScreens *screens;      // none: no playlist opens
        YoutubePlayerFactory *youtube; // none where YouTube is not offered
        AudioDevices *audio;           // none: no voice note plays
    };
    PlaylistPart(const MatchState &s, Ports ports, const DisplayPart &display, VideoPart &video);

    void playHighlights(const QList<MatchEvent> &events, std::function<void()> closed = {});
    void playSequences(const QList<VideoSequence> &sequences);
    void playHalfTimeRecap();
    // Clips can be played from the match video: it can be sought, and is no live stream. The
    // buttons that open a playlist are shown only then.
    bool clipsPlayable() const;
    // The recap's title-bar button, during a wide live match: the video can be sought and a
    // period has been closed.
    bool halfTimeRecapAvailable() const;
    // Every action of one player of the team, in order; `closed` runs once it is closed.
    void playPlayerHighlights(bool home, int number, std::function<void()> closed = {});

    HighlightLook highlightLook(const MatchEvent &event) const;

private:
    // The player a playlist plays on; nothing when none can play now.
    std::optional<PlaylistPlayer> playlistPlayer();

    const MatchState &m_match;
    Ports m_ports;
    const DisplayPart &m_display;
    VideoPart &m_video;
};

} // namespace velorix
