#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;

namespace velorix {

class ElidedLabel;
class MainScreenState;

// One team's column of the live layout: its header with name and score, and its buttons.
// The live screen holds two, home on the left and away on the right.
class TeamPanel final : public QWidget {
    Q_OBJECT
public:
    TeamPanel(MainScreenState *state, bool isHome, QWidget *parent = nullptr);
    void render();

private:
    QPointer<MainScreenState> m_state;
    bool m_isHome;
    ElidedLabel *m_name = nullptr;
    QLabel *m_score = nullptr;
};

} // namespace velorix
