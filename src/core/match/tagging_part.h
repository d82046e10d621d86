// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/match/autosave_part.h"
#include "core/match/video_part.h"
#include "core/model/match_state.h"
#include "core/ports/dialog_ports.h"
#include "core/ports/screen_ports.h"

#include <QObject>
#include <functional>

namespace velorix {

// The error-type dialog's "📍 Zone" answer: the turnover is placed on the court instead.
inline const QString kZoneChoice = QStringLiteral("__ZONE__");

// The four choice dialogs of recording an action, for player `player`.
ChoiceSet sanctionChoices(int player);
ChoiceSet turnoverErrorChoices(int player);
ChoiceSet saveShotTypeChoices(int player);
ChoiceSet interceptionChoices(int player);

// Recording actions from the team panels: the player picker and the detail dialogs build the
// action title; goals move the score; the last action can be taken back.
class TaggingPart final : public QObject {
    Q_OBJECT
public:
    struct Ports {
        MessagePort &messages;
        TaggingDialogs *dialogs; // none where nothing records actions (the command line)
        ScreenPort &screen;
        const WallClock &clock;
    };
    // What is read at the first tap, before any dialog: the dialogs' time does not shift it.
    struct Capture {
        qint64 timestampMs = 0;
        std::optional<qint64> videoPositionMs;
        qint64 capturedAt = 0;
        bool videoPositionLive = false; // read off the video as it played
    };

    TaggingPart(MatchState &s, Ports ports, VideoPart &video, AutosavePart &autosave, std::function<void()> changed);

    // The goalkeeper a goal against this team is charged to: the one selected, else the
    // team's only goalkeeper, else none.
    std::optional<int> effectiveGoalieOnNet(bool isHome) const;
    void setGoalieOnNet(bool isHome, int number);

    // `title` is a catalogue title or a custom action's id.
    void recordActionWithPlayer(const QString &title, bool isHome);
    void recordActionForPlayer(const QString &title, bool isHome, int playerNumber);
    void recordActionForPlayer(const QString &title, bool isHome, int playerNumber, const Capture &capture);

    // Removes the newest event; a goal gives its point back (never below zero).
    void undoLastAction();

private:
    Capture captureNow() const;

    MatchState &m_match;
    Ports m_ports;
    VideoPart &m_video;
    AutosavePart &m_autosave;
    std::function<void()> m_changed;
};

} // namespace velorix
