// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

namespace velorix {

// Team codes carried by events.
inline const QString kTeamHome = QStringLiteral("HOME");
inline const QString kTeamAway = QStringLiteral("AWAY");
inline const QString kTeamArbitrage = QStringLiteral("ARBITRAGE");
// Home code written by very old installations; shown like HOME, never counted as HOME.
inline const QString kLegacyHomeCode = QStringLiteral("USV ORVANE");

// Changes accepted by MatchEvent::copyWith. A field left empty keeps the source value;
// the two flags exist because an empty optional cannot say "clear".
struct MatchEventChanges {
    std::optional<qint64> timestampMs;
    std::optional<qint64> videoPositionMs;
    std::optional<bool> videoSyncAnchor;
    std::optional<bool> videoPositionLive;
    std::optional<QString> audioNotePath;
    bool clearVideoSyncAnchor = false;
    bool setAudioNotePathToNull = false;
};

// One recorded event of a match. Immutable: edits replace it by a copyWith copy.
class MatchEvent final {
public:
    struct Fields {
        qint64 timestampMs = 0;
        QString team;
        int playerNumber = 0;
        QString actionTitle;
        std::optional<qint64> videoPositionMs;
        std::optional<double> shotX;
        std::optional<double> shotY;
        std::optional<QString> audioNotePath;
        std::optional<qint64> capturedAt;
        bool videoSyncAnchor = false;
        // The position was read off the video as it played when the event was recorded: a
        // measurement, which the recalibration never moves (it estimates only the others).
        bool videoPositionLive = false;

        bool operator==(const Fields &) const = default;
    };

    MatchEvent() = default;
    explicit MatchEvent(Fields f) : m_f(std::move(f)) {}

    qint64 timestampMs() const { return m_f.timestampMs; }
    const QString &team() const { return m_f.team; }
    int playerNumber() const { return m_f.playerNumber; }
    const QString &actionTitle() const { return m_f.actionTitle; }
    std::optional<qint64> videoPositionMs() const { return m_f.videoPositionMs; }
    std::optional<double> shotX() const { return m_f.shotX; }
    std::optional<double> shotY() const { return m_f.shotY; }
    const std::optional<QString> &audioNotePath() const { return m_f.audioNotePath; }
    std::optional<qint64> capturedAt() const { return m_f.capturedAt; }
    bool videoSyncAnchor() const { return m_f.videoSyncAnchor; }
    bool videoPositionLive() const { return m_f.videoPositionLive; }
    const Fields &fields() const { return m_f; }

    MatchEvent copyWith(const MatchEventChanges &c) const;

    // Every field: the autosave reuses the text of an event that compares equal.
    bool operator==(const MatchEvent &) const = default;

private:
    Fields m_f;
};

} // namespace velorix
