// SPDX-License-Identifier: GPL-3.0-or-later
// The dialog frame: the card over its dimmed host window, and the taps that dismiss it.

#include "ui/theme/themed_dialog.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

using namespace velorix;

namespace {

constexpr QRgb kHostColour = 0xFFC04020;

class ThemedDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.setStyleSheet(QStringLiteral("background-color: #c04020;"));
        host.resize(800, 500);
        host.show();
        dialog.card()->setFixedSize(200, 100);
    }
    void open()
    {
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    }
    QRect hostOnScreen() const { return QRect(host.mapToGlobal(QPoint(0, 0)), host.size()); }

    QWidget host;
    ThemedDialog dialog{&host};
};

TEST_F(ThemedDialogTest, TheCardAloneIsAWindowCentredOverTheHostWhichIsDimmedBehindIt)
{
    open();
    EXPECT_EQ(dialog.geometry(), QRect(host.mapToGlobal(QPoint(300, 200)), QSize(200, 100)));
    QWidget *backdrop = dialog.backdrop();
    ASSERT_NE(backdrop, nullptr);
    EXPECT_EQ(backdrop->parentWidget(), &host);
    EXPECT_EQ(backdrop->geometry(), host.rect());

    // The host paints its own dim: under the card too, with nothing copied.
    QApplication::processEvents();
    const QColor hostColour = QColor::fromRgb(kHostColour);
    const QImage dimmed = host.grab().toImage();
    for (const QPoint p : {QPoint(5, 5), QPoint(400, 250)}) {
        EXPECT_NEAR(dimmed.pixelColor(p).red(), hostColour.red() / 2, 1);
        EXPECT_NEAR(dimmed.pixelColor(p).green(), hostColour.green() / 2, 1);
        EXPECT_NEAR(dimmed.pixelColor(p).blue(), hostColour.blue() / 2, 1);
    }
    // As the coach sees it: the card, opaque in the theme's surface colour, its corners rounded.
    const QImage shot = dialog.grabOverHost().toImage();
    EXPECT_EQ(shot.pixelColor(5, 5), dimmed.pixelColor(5, 5));
    EXPECT_NE(shot.pixelColor(400, 250), dimmed.pixelColor(400, 250));
    EXPECT_EQ(shot.pixelColor(300, 200), dimmed.pixelColor(300, 200));

    // The host grows: the dim follows it and the card stays in the middle.
    host.resize(900, 600);
    EXPECT_EQ(backdrop->geometry(), host.rect());
    EXPECT_EQ(dialog.geometry().center(), hostOnScreen().center());

    // Closed: nothing of it is left over the host.
    dialog.hide();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(host.findChild<QWidget *>(QStringLiteral("dialogBackdrop")), nullptr);
}

TEST_F(ThemedDialogTest, OnlyATapOnTheBackdropOfADismissibleDialogClosesIt)
{
    enum Where { Backdrop, Card, BesideTheCard };
    const struct {
        bool dismissible;
        Where press, release;
        bool closes;
    } cases[] = {
        {true, Backdrop, Backdrop, true},
        // While the pointer is grabbed, a tap beside the card comes to the dialog itself.
        {true, BesideTheCard, BesideTheCard, true},
        {true, Card, Card, false},
        {true, Backdrop, Card, false}, // slid onto the card
        {false, Backdrop, Backdrop, false},
        {false, BesideTheCard, BesideTheCard, false},
    };
    for (const auto &c : cases) {
        dialog.setDismissible(c.dismissible);
        open();
        QTest::qWait(ThemedDialog::kDoubleTapMs); // not the second half of a double tap
        const auto send = [this](bool press, Where where) {
            QWidget *target = where == Backdrop ? dialog.backdrop() : &dialog;
            const QPoint at = where == Backdrop ? QPoint(10, 10) : where == Card ? QPoint(100, 50) : QPoint(-40, 30);
            if (press)
                QTest::mousePress(target, Qt::LeftButton, {}, at);
            else
                QTest::mouseRelease(target, Qt::LeftButton, {}, at);
        };
        send(true, c.press);
        send(false, c.release);
        EXPECT_EQ(!dialog.isVisible(), c.closes) << c.press << " " << c.release << " " << c.dismissible;
        if (c.closes) {
            EXPECT_EQ(dialog.result(), QDialog::Rejected);
        }
        dialog.hide();
    }
}

TEST(ThemedDialog, WithoutAParentIsTheCardAlone)
{
    ThemedDialog dialog;
    dialog.card()->setFixedSize(200, 100);
    dialog.show();
    EXPECT_EQ(dialog.size(), QSize(200, 100));
    EXPECT_EQ(dialog.backdrop(), nullptr);
}

} // namespace
