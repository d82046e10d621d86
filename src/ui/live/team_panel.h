// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace velorix {

class ElidedLabel;
class FlowLayout;
class MainScreenState;

// One team's column of the live layout: its header with name and score, "Temps mort", the
// action buttons by section, the goalkeeper in goal, the team's custom actions, and the
// buttons to add an action or a player. The live screen holds two, home left, away right.
class TeamPanel final : public QWidget {
    Q_OBJECT
public:
    TeamPanel(MainScreenState *state, bool isHome, QWidget *parent = nullptr);
    void render();

private:
    QWidget *buildHeader();
    QPushButton *buildStatButton(const QString &catalogueTitle);
    void renderGoalieSelector();
    void renderCustomActions();

    QPointer<MainScreenState> m_state;
    bool m_isHome;
    ElidedLabel *m_name = nullptr;
    QLabel *m_score = nullptr;
    QWidget *m_goalieRow = nullptr;
    FlowLayout *m_goalieChips = nullptr;
    QString m_goalieKey; // what the chips show, to rebuild them only when it changes
    QWidget *m_customSection = nullptr;
    QVBoxLayout *m_customButtons = nullptr;
    QString m_customKey;
    QToolButton *m_exportActions = nullptr; // shown only when there are actions to send
};

} // namespace velorix
