// SPDX-License-Identifier: GPL-3.0-or-later
// The message bar: plain messages go by themselves; a message with an action stays until its
// action or its close button is pressed.

#include "ui/live/history_panel.h"
#include "ui/live/main_screen.h"
#include "ui/live/message_bar.h"
#include "ui/live/video_area.h"
#include "ui/theme/screen_page.h"

#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace velorix;

namespace {

// One bar goes through three rounds: its action is pressed, its close button is pressed, and a
// plain message replaces it. `runs` is never reset, so it must stay at 1 from the first click to
// the end.
TEST(MessageBar, AnActionMessageStaysUntilItsActionOrItsCloseButton)
{
    QWidget screen;
    screen.resize(1280, 800);
    // Declared after its parent, so it is destroyed first and leaves the parent's child list; in
    // the other order `screen` would delete an object that lives on the stack.
    MessageBar bar(&screen);
    screen.show();
    // Both buttons are looked up once, before any message is shown, and the pointers are used in
    // every round, so the bar has to keep the same buttons from one message to the next.
    auto *action = bar.findChild<QPushButton *>(QStringLiteral("messageAction"));
    auto *close = bar.findChild<QToolButton *>(QStringLiteral("messageClose"));

    int runs = 0;
    bar.showActionMessage(QStringLiteral("⚠️ Le flux vidéo a été interrompu."), 0xFFD32F2F,
                          QStringLiteral("Reconnecter"), [&] { ++runs; });
    QTest::qWait(50);
    EXPECT_TRUE(bar.isVisible());
    EXPECT_TRUE(action->isVisible());
    EXPECT_EQ(action->text(), QStringLiteral("Reconnecter"));
    // `QRect::bottom()` is top + height - 1, so a bar flush with the lower edge of this 800 pixel
    // screen gives 799.
    EXPECT_LE(bar.geometry().bottom(), screen.height());
    QTest::mouseClick(action, Qt::LeftButton);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(bar.isVisible());

    bar.showActionMessage(QStringLiteral("Encore"), 0xFFD32F2F, QStringLiteral("Reconnecter"), [&] { ++runs; });
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_FALSE(bar.isVisible());
    EXPECT_EQ(runs, 1) << "closing does not run the action";

    // A plain message replaces it, without the buttons, and goes by itself.
    bar.showActionMessage(QStringLiteral("Encore"), 0xFFD32F2F, QStringLiteral("Reconnecter"), [&] { ++runs; });
    // The 30 ms belong to this message alone; the wait below returns as soon as the bar hides and
    // allows up to a second for a slow machine.
    bar.showMessage(QStringLiteral("Vidéo associée et actions recalées."), 30);
    EXPECT_FALSE(action->isVisible());
    EXPECT_EQ(bar.text(), QStringLiteral("Vidéo associée et actions recalées."));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !bar.isVisible(); }, 1000));
    // Neither being replaced nor the bar hiding by itself counts as pressing the action.
    EXPECT_EQ(runs, 1);
}

// The target is looked up again at each message: the screen's bar, then the bar of the upper of
// two stacked pages, then the lower page's, and the screen's own again once both are closed.
TEST(MessageBar, AMessageShowsOnThePageOpenOverTheScreen)
{
    QWidget window;
    window.resize(1280, 800);
    auto *screen = new QWidget(&window);
    screen->resize(window.size());
    MessageBar screenBar(screen);
    PageAwareMessages messages(screenBar);
    window.show();

    messages.showMessage(QStringLiteral("Sur l'écran"), 4000);
    EXPECT_TRUE(screenBar.isVisible());

    auto *savedMatches = new ScreenPage(QStringLiteral("Mes matchs"));
    ScreenPage::open(screen, savedMatches);
    auto *season = new ScreenPage(QStringLiteral("Saison"));
    // Opened from the first page, not from the screen, which makes a stack of two.
    ScreenPage::open(savedMatches, season);
    messages.showActionMessage(QStringLiteral("❌ Fichier refusé"), 0xFFD32F2F, QStringLiteral("Reconnecter"), [] {});
    MessageBar *onSeason = season->findChild<MessageBar *>();
    ASSERT_NE(onSeason, nullptr) << "the message goes to the page on top";
    EXPECT_TRUE(onSeason->isVisible());
    EXPECT_EQ(onSeason->text(), QStringLiteral("❌ Fichier refusé"));
    // `findChild` searches the whole subtree, so this also requires that the upper page is not
    // nested inside the lower one.
    EXPECT_EQ(savedMatches->findChild<MessageBar *>(), nullptr);
    // `childAt` returns the deepest visible widget at that point, which may be a label inside the
    // bar; that is why a descendant of the bar is accepted below.
    QWidget *seen = window.childAt(onSeason->mapTo(&window, onSeason->rect().center()));
    EXPECT_TRUE(seen == onSeason || onSeason->isAncestorOf(seen)) << "nothing covers it";

    season->close();
    // Lets the events posted by the close be handled before the next message looks for its page.
    QCoreApplication::processEvents();
    messages.showMessage(QStringLiteral("Importé"), 4000);
    ASSERT_NE(savedMatches->findChild<MessageBar *>(), nullptr);
    EXPECT_EQ(savedMatches->findChild<MessageBar *>()->text(), QStringLiteral("Importé"));
    EXPECT_EQ(&messages.currentBar(), savedMatches->findChild<MessageBar *>()) << "one bar per page";

    savedMatches->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(&messages.currentBar(), &screenBar);
}

TEST(MessageBar, TheStreamInterruptionSitsOverTheVideoNotOverTheHistory)
{
    MainScreen screen;
    // The field is written directly, so `notifyChanged()` has to follow for the screen to hear of
    // it.
    screen.state().mutableStateForTests().matchStarted = true;
    screen.state().notifyChanged();
    screen.resize(1280, 800);
    screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
    // Only a direct child has its `geometry()` in the screen's own coordinates, which the
    // comparisons below depend on.
    auto *bar = screen.findChild<MessageBar *>(QString(), Qt::FindDirectChildrenOnly);
    const auto *video = screen.findChild<VideoArea *>();
    const auto *history = screen.findChild<HistoryPanel *>();
    ASSERT_TRUE(bar && video && history && video->isVisible() && history->isVisible());
    // The video and the history may sit deeper in the widget tree, so their rectangles are mapped
    // to the screen before being compared with the bar's.
    const auto inScreen = [&](const QWidget *w) { return QRect(w->mapTo(&screen, QPoint()), w->size()); };

    bar->showActionMessage(QStringLiteral("⚠️ Le flux vidéo a été interrompu."), 0xFFD32F2F,
                           QStringLiteral("Reconnecter"), [] {});
    EXPECT_TRUE(inScreen(video).contains(bar->geometry())) << "over the video area";
    EXPECT_FALSE(bar->geometry().intersects(inScreen(history)));
    screen.resize(1100, 760); // and it follows the area
    QTest::qWait(20);
    EXPECT_TRUE(inScreen(video).contains(bar->geometry()));

    // A message that goes by itself keeps the middle of the screen.
    bar->showMessage(QStringLiteral("Vidéo associée et actions recalées."), 3000);
    // Integer rounding needs the tolerance: on a width of 1100 the middle is 550, while a centred
    // bar 400 wide spans 350 to 749 and has its centre at 549.
    EXPECT_NEAR(bar->geometry().center().x(), screen.width() / 2, 1);
}

} // namespace
