// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QWidget>

class QButtonGroup;
class QLineEdit;
class QPushButton;
class QLabel;

namespace velorix {

class FlowLayout;
class MainScreenState;

// The match setup form shown before a match is launched. Passive: renders the state and
// forwards edits.
class SetupForm final : public QWidget {
    Q_OBJECT
public:
    SetupForm(MainScreenState *state, QWidget *parent = nullptr);
    void render();

signals:
    void tutorialRequested();

private:
    // One team's widgets, with the two lists its chips were last drawn from; renderChips() must
    // update those lists whenever it redraws.
    struct TeamCard {
        QLineEdit *name = nullptr;
        QLineEdit *number = nullptr;
        FlowLayout *chips = nullptr;
        QList<int> shownRoster;
        QList<int> shownGoalies;
    };
    QWidget *buildSourceCard();
    QWidget *buildTeamCard(bool isHome);
    void renderChips(bool isHome);

    QPointer<MainScreenState> m_state;
    // Button ids are video source values: 0 file, 1 live, 2 YouTube, 3 camera.
    QButtonGroup *m_source = nullptr;
    QWidget *m_streamRow = nullptr;
    QLineEdit *m_streamUrl = nullptr;
    QLineEdit *m_halfDuration = nullptr;
    QPushButton *m_halves = nullptr;
    QPushButton *m_thirds = nullptr;
    TeamCard m_home;
    TeamCard m_away;
};

} // namespace velorix
