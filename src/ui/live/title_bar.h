// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QToolButton;

namespace velorix {

class ElidedLabel;

class MainScreenState;

// The live screen's title bar: the product title in setup mode, the scoreboard with the
// clock during a match, and the actions in their fixed order.
class TitleBar final : public QWidget {
    Q_OBJECT
public:
    explicit TitleBar(MainScreenState *state, QWidget *parent = nullptr);
    // `wide`: the window can hold the live layout.
    void render(bool wide);

signals:
    void aboutRequested();
    void analysisRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildSetupTitle();
    QWidget *buildScoreboard();
    QToolButton *addAction(const QString &icon, const QString &tooltip, std::function<void()> fn);
    void scaleScoreboard(double factor);
    void fitScoreboard();

    QPointer<MainScreenState> m_state;
    QWidget *m_setupTitle = nullptr;
    QWidget *m_scoreboard = nullptr;
    ElidedLabel *m_homeName = nullptr;
    QLabel *m_homeScore = nullptr;
    QLabel *m_clock = nullptr;
    QToolButton *m_clockButton = nullptr;
    QLabel *m_awayScore = nullptr;
    ElidedLabel *m_awayName = nullptr;
    static constexpr double kMinScoreboardScale = 0.4;
    static constexpr int kNameWidth = 190; // each team name's room at full scale
    double m_scoreboardScale = 1.0;
    QHBoxLayout *m_actions = nullptr;
    QToolButton *m_clearAction = nullptr;
    QToolButton *m_homeAction = nullptr;
    QToolButton *m_saveAction = nullptr;
    QToolButton *m_videoAction = nullptr;
    QToolButton *m_analysisAction = nullptr;
    QToolButton *m_csvAction = nullptr;
    QToolButton *m_pdfAction = nullptr;
    QToolButton *m_recapAction = nullptr;
    QPushButton *m_periodBreak = nullptr;
    QPushButton *m_endMatch = nullptr;
};

} // namespace velorix
