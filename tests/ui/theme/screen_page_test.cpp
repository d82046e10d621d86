// SPDX-License-Identifier: GPL-3.0-or-later
// Pages opened over the window: they cover it, follow its size and close by the back arrow
// or Escape, giving the focus back.

#include "ui/theme/screen_page.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace velorix;

namespace {

TEST(ScreenPage, CoversTheWindowAndClosesByBackOrEscape)
{
    QWidget window;
    window.resize(900, 600);
    auto *field = new QLineEdit(&window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    field->setFocus();

    // Both rounds share the window and the field, so a round has to end with the page gone, the
    // focus back on the field and the window at 900 by 600 again.
    for (const bool byEscape : {false, true}) {
        QPointer<ScreenPage> page = new ScreenPage(QStringLiteral("Carte de tirs"));
        page->column()->addWidget(new QLabel(QStringLiteral("contenu")));
        QSignalSpy closed(page.data(), &ScreenPage::closed);
        ScreenPage::open(field, page);
        EXPECT_EQ(page->geometry(), window.rect());
        EXPECT_TRUE(page->hasFocus());
        window.resize(1000, 700);
        EXPECT_EQ(page->geometry(), window.rect());

        if (byEscape)
            QTest::keyClick(page, Qt::Key_Escape);
        else
            QTest::mouseClick(page->findChild<QToolButton *>(QStringLiteral("pageBack")), Qt::LeftButton);
        EXPECT_EQ(closed.count(), 1);
        // A deletion asked for with deleteLater waits as a posted event, so it is delivered here
        // by hand; the QPointer then turns null without touching the dead page.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(page.isNull()) << "a closed page deletes itself";
        EXPECT_TRUE(field->hasFocus());
        // Without this the second round's resize to 1000 by 700 would change nothing and prove
        // nothing.
        window.resize(900, 600);
    }
}

// A widget that counts its paints.
class PaintCounter final : public QWidget {
public:
    using QWidget::QWidget;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *) override { ++paints; }
};

// The screen under a page goes on changing (its clock ticks, its video plays): none of it is
// painted again while the page covers it, and all of it once the page closes.
TEST(ScreenPage, TheScreenUnderneathIsNotPaintedWhileCovered)
{
    QWidget window;
    window.resize(900, 600);
    auto *clock = new PaintCounter(&window);
    clock->setGeometry(300, 0, 300, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto *page = new ScreenPage(QStringLiteral("Analyse vid\u00e9o"));
    ScreenPage::open(&window, page);
    QApplication::processEvents();

    clock->paints = 0;
    for (int tick = 0; tick < 3; ++tick) {
        clock->update();
        QApplication::processEvents();
    }
    EXPECT_EQ(clock->paints, 0);

    page->close();
    EXPECT_TRUE(QTest::qWaitFor([clock] { return clock->paints > 0; }, 5000));
}

} // namespace
