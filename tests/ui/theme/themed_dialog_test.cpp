// The dialog frame: the dimmed backdrop over the host window and the tap that dismisses.

#include "ui/theme/themed_dialog.h"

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
    QWidget host;
    ThemedDialog dialog{&host};
};

TEST_F(ThemedDialogTest, CoversTheHostWindowDimmedWithTheCardInTheMiddle)
{
    open();
    EXPECT_EQ(dialog.geometry(), QRect(host.mapToGlobal(QPoint(0, 0)), host.size()));
    EXPECT_EQ(dialog.card()->geometry(), QRect(300, 200, 200, 100));

    const QImage shot = dialog.grab().toImage();
    const QColor behind = shot.pixelColor(5, 5);
    const QColor hostColour = QColor::fromRgb(kHostColour);
    EXPECT_NEAR(behind.red(), hostColour.red() / 2, 1);
    EXPECT_NEAR(behind.green(), hostColour.green() / 2, 1);
    EXPECT_NEAR(behind.blue(), hostColour.blue() / 2, 1);
    // The card is painted opaque in the theme's surface colour, its corners rounded.
    EXPECT_NE(shot.pixelColor(400, 250), behind);
    EXPECT_EQ(shot.pixelColor(300, 200), behind);

    // The host grows: the dialog follows it.
    host.resize(900, 600);
    EXPECT_EQ(dialog.size(), QSize(900, 600));
    EXPECT_EQ(dialog.card()->geometry().center(), QRect(0, 0, 900, 600).center());
}

TEST_F(ThemedDialogTest, OnlyATapOnTheBackdropOfADismissibleDialogClosesIt)
{
    const struct {
        bool dismissible;
        QPoint press, release;
        bool closes;
    } cases[] = {
        {true, {10, 10}, {10, 10}, true},
        {true, {400, 250}, {400, 250}, false}, // on the card
        {true, {10, 10}, {400, 250}, false},   // slid onto the card
        {false, {10, 10}, {10, 10}, false},
    };
    for (const auto &c : cases) {
        dialog.setDismissible(c.dismissible);
        open();
        QTest::mousePress(&dialog, Qt::LeftButton, {}, c.press);
        QTest::mouseRelease(&dialog, Qt::LeftButton, {}, c.release);
        EXPECT_EQ(!dialog.isVisible(), c.closes) << c.press.x() << "," << c.release.x() << " " << c.dismissible;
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
}

} // namespace
