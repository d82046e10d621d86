// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/match/autosave_part.h"
#include "core/model/match_state.h"
#include "core/ports/dialog_ports.h"
#include "core/ports/screen_ports.h"

#include <QObject>
#include <functional>

namespace velorix {

// The setup form and the rosters: video source, periods, team names, shirt numbers and
// goalkeepers, players added during the match, and the remembered home-team name.
class SetupPart final : public QObject {
    Q_OBJECT
public:
    SetupPart(MatchState &s, MessagePort &messages, SetupDialogs &dialogs, AutosavePart &autosave,
              std::function<void()> changed);

    // Form edits. Nothing is saved before the match starts.
    void setHomeNameField(const QString &t);
    void setAwayNameField(const QString &t);
    void setNumberInput(bool isHome, const QString &t);
    void setHalfDurationField(const QString &t);
    void setPeriodsCount(int n);
    void setStreamUrlField(const QString &t);
    void setYoutubeUrlField(const QString &t);
    void setVideoSource(int value); // 0 file, 1 live, 2 YouTube, 3 camera
    int videoSourceValue() const;
    void removeFromRoster(bool isHome, int number);

    void addPlayerToRoster(bool isHome, bool asGoalkeeper);
    void showAddPlayerDialog(bool isHome);
    // Adds the typed number to the roster; nothing when added, else why not.
    std::optional<QString> commitNewPlayer(const QString &text, bool isHome, bool goalkeeper);
    void confirmClearTeamsAndRoster();
    void clearTeamsAndRoster();
    void loadRememberedHomeName();
    void maybeOfferRememberName();
    void saveRememberedHomeName();

private:
    MatchState &m_match;
    MessagePort &m_messages;
    SetupDialogs &m_dialogs;
    AutosavePart &m_autosave;
    std::function<void()> m_changed;
};

} // namespace velorix
