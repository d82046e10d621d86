/*
 * Declares the widget that shows a match and, through ScreenPort, tells the state whether it is
 * visible and runs work after the next paint. The object owns the services that the state points
 * to, as well as the state itself, while the widget pointers belong to Qt's parent tree. They are
 * null until the constructor's build methods set them, and render() relies on them from then on.
 */
#pragma once

#include "live/main_screen_state.h"

#include <QWidget>
#include <memory>

class QLabel;
class QListView;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QHBoxLayout;

namespace velorix {

class EventListModel;
class MessageBar;
class QtDialogs;
class SetupForm;

// The live match screen: setup mode before a match, live mode during it. A passive view of
// MainScreenState; every change of the state re-renders it.
class MainScreen final : public QWidget, public ScreenPort {
    Q_OBJECT
public:
    explicit MainScreen(QWidget *parent = nullptr);
    ~MainScreen() override;

    // Valid until the destructor resets m_state.
    MainScreenState &state() { return *m_state; }

    // ScreenPort
    bool isShown() const override;
    void afterNextFrame(std::function<void()> fn) override;

    // Width from which the live layout is shown instead of the rotate prompt.
    static constexpr int kMinLiveWidth = 700;
    // The limit is inclusive: 700 is wide, 699 is not.
    bool isWide() const { return width() >= kMinLiveWidth; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildTitleBar();
    QWidget *buildLivePage();
    QWidget *buildTeamPanel(bool isHome);
    QWidget *buildRotatePrompt();
    QWidget *buildBottomBar();
    QToolButton *addAction(const QString &icon, const QString &tooltip, std::function<void()> fn);
    void render();
    void scaleScoreboard(double factor);
    void fitScoreboard();
    void renderVideoArea();
    void handleBodyKey(QKeyEvent *event);

    // Callbacks waiting for a paint; emptied before they run.
    std::vector<std::function<void()>> m_afterFrame;
    std::unique_ptr<MessageBar> m_messages;
    std::unique_ptr<QtDialogs> m_dialogs;
    NoVideo m_noVideo;
    SystemWallClock m_wallClock;
    // Declared after the objects its ports point to, because members are destroyed in reverse
    // order.
    std::unique_ptr<MainScreenState> m_state;
    EventListModel *m_eventModel = nullptr;

    // title bar
    QWidget *m_setupTitle = nullptr;
    QWidget *m_scoreboard = nullptr;
    QLabel *m_homeName = nullptr;
    QLabel *m_homeScore = nullptr;
    QLabel *m_clock = nullptr;
    QToolButton *m_clockButton = nullptr;
    QLabel *m_awayScore = nullptr;
    QLabel *m_awayName = nullptr;
    static constexpr double kMinScoreboardScale = 0.4;
    // The factor last applied; fitScoreboard() computes the next one relative to it.
    double m_scoreboardScale = 1.0;
    // Names and scores at the last fit made by render(), kept to detect a change in width.
    QString m_scoreboardWidthKey;
    QHBoxLayout *m_actions = nullptr;
    QToolButton *m_clearAction = nullptr;
    QToolButton *m_homeAction = nullptr;
    QToolButton *m_saveAction = nullptr;
    QPushButton *m_periodBreak = nullptr;
    QPushButton *m_endMatch = nullptr;

    // body
    QStackedWidget *m_body = nullptr;
    SetupForm *m_setupForm = nullptr;
    QWidget *m_livePage = nullptr;
    QWidget *m_rotatePrompt = nullptr;
    QWidget *m_bottomBar = nullptr;
    QWidget *m_warningStrip = nullptr;
    QLabel *m_warningText = nullptr;
    QStackedWidget *m_videoArea = nullptr;
    QLabel *m_noVideoClock = nullptr;
    QLabel *m_streamAddress = nullptr;
    QStackedWidget *m_listStack = nullptr;
    QListView *m_eventList = nullptr;
    // The two labels of a side panel that render() updates; the rest of the panel stays as built.
    struct PanelLabels {
        QLabel *name = nullptr;
        QLabel *score = nullptr;
    } m_homePanel, m_awayPanel;
};

} // namespace velorix
