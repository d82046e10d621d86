// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

namespace velorix {

inline const QString kYoutubeLinkNotRecognisedMessage =
    QStringLiteral("Lien YouTube non reconnu. Colle l'URL complète de la vidéo.");
inline const QString kYoutubeUnavailableNotice =
    QStringLiteral("La vidéo YouTube de ce match semble indisponible (supprimée ou privée). Tes statistiques restent "
                   "accessibles, mais les images ne peuvent plus être affichées.");

// The 11-character video id of a YouTube link (youtu.be/…, …?v=… or …&v=…, youtube.com/shorts/…,
// youtube.com/embed/…, looked for in that order anywhere in the text), or of a bare id.
// Surrounding spaces are ignored; none when nothing matches.
std::optional<QString> extractYoutubeId(const QString &text);

// The position poll of an embedded YouTube player: every 500 ms a tick asks the player's
// time, and its duration while that is unknown. A video that reports neither a time nor a
// duration within 14 ticks is taken to be gone (deleted or private) and the notice is shown.
//
// The owner runs the timer and the player's questions (they may answer late; a failed question
// ends its tick) and reports each step here, in this order:
//   tickStarted(); timeAnswered(t); if (durationWanted()) durationAnswered(d); tickEnded(…).
// One poll lives from one opening of a YouTube video to the next.
class YoutubePoll final {
public:
    static constexpr int kPeriodMs = 500;
    static constexpr int kUnavailableAfterTicks = 14;

    void tickStarted() { ++m_ticks; }
    void timeAnswered(double seconds);
    bool durationWanted() const { return m_durationMs == 0; }
    void durationAnswered(double seconds);
    // True when the owner should show kYoutubeUnavailableNotice now (and rebuild). Asked only
    // while no other notice is shown and the screen is still there; the poll shows it once.
    bool tickEnded(bool noticeEmpty, bool screenShown);

    qint64 positionMs() const { return m_positionMs; }
    qint64 durationMs() const { return m_durationMs; }
    bool started() const { return m_started; }
    int ticks() const { return m_ticks; }

private:
    int m_ticks = 0;
    double m_lastTimeSeconds = 0;
    qint64 m_positionMs = 0;
    qint64 m_durationMs = 0;
    bool m_started = false;
    bool m_noticeShown = false;
};

} // namespace velorix
