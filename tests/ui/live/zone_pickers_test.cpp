// SPDX-License-Identifier: GPL-3.0-or-later
// The three pickers, with real clicks: a tap gives the zone of the court geometry.

#include "ui/live/zone_pickers.h"

#include <QLabel>
#include <QMap>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

using namespace velorix;

namespace {

// Taps the court and cage pickers and checks both the zone named on screen and the answer the
// dialog keeps after closing. Shot positions are followed in a loop: a pixel becomes a stored
// position, metresFromStored() turns it back into metres, and zoneFromMeters() must find the zone
// in the title again. One test does this for the whole picture, the others for single taps and for
// the ways to answer without a tap. The dialogs are shown without blocking, so their labels and
// buttons can be read between clicks.
template <class T> T *child(QWidget &w, const char *name)
{
    return w.findChild<T *>(QString::fromLatin1(name));
}

// Gives the first button whose caption matches exactly, or null when there is none.
QPushButton *buttonReading(QWidget &w, const QString &text)
{
    for (QPushButton *b : w.findChildren<QPushButton *>())
        if (b->text() == text)
            return b;
    return nullptr;
}

TEST(ShotCourtDialog, ATapGivesItsZoneAndPositionWithThePhase)
{
    ShotCourtDialog dialog(QStringLiteral("But"), 9);
    dialog.show();
    QApplication::processEvents();
    EXPECT_EQ(child<QLabel>(dialog, "dialogTitle")->text(), QStringLiteral("Zone du But (Joueur #9)"));
    QPushButton *validate = child<QPushButton>(dialog, "validateButton");
    // Without a chosen zone there is nothing to confirm, so the button waits for the tap.
    EXPECT_FALSE(validate->isEnabled());
    EXPECT_EQ(child<QLabel>(dialog, "zoneLine")->text(), QStringLiteral("\u2014 choisis une zone \u2014"));
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible()); // only its buttons close it

    auto *court = child<CourtPicture>(dialog, "courtPicture");
    const QSize size = court->size();
    // Widget sizes are whole pixels, so the ratio can't be met exactly: 328 / 212 is 1.547.
    ASSERT_NEAR(double(size.width()) / size.height(), kCourtAspect, 0.02);
    // 5.5 m left of the goal's centre, 6 m out: a wing.
    const double u = size.width() / kCourtWidthM;
    // The x axis is measured from the middle of the picture and y from its top edge, where the
    // goal is.
    const QPoint wing(qRound(size.width() / 2.0 - 5.5 * u), qRound(6 * u));
    QTest::mouseClick(court, Qt::LeftButton, {}, wing);
    EXPECT_EQ(child<QLabel>(dialog, "zoneLine")->text(), QStringLiteral("Zone : Aile G"));
    EXPECT_TRUE(validate->isEnabled());
    // The phase can be chosen after the tap and leaves the zone and position as they are.
    QTest::mouseClick(buttonReading(dialog, QStringLiteral("Contre-attaque")), Qt::LeftButton);
    QTest::mouseClick(validate, Qt::LeftButton);
    ASSERT_TRUE(dialog.location());
    EXPECT_EQ(dialog.location()->zone, QStringLiteral("Aile G"));
    EXPECT_EQ(dialog.location()->phase, kPhaseCounterAttack);
    const QPointF stored(*dialog.location()->x, *dialog.location()->y);
    // The dialog hands on the very position the picture stored at the tap, without rounding it.
    EXPECT_EQ(stored, court->tap()->stored);
    const QPointF m = metresFromStored(stored.x(), stored.y());
    // Going back to metres must give the tapped pixel again; the tolerance leaves room for
    // floating-point error and nothing more.
    EXPECT_NEAR(m.x(), (wing.x() - size.width() / 2.0) / u, 1e-9);
    EXPECT_NEAR(m.y(), wing.y() / u, 1e-9);
}

// Every pixel of the picture: the zone the picker names is the zone that every count finds
// again from the stored position, and the stored position is the tapped point. The picture
// is 328 × 212, not exactly 1.55 : 1, which used to put the pixel row on the 7 m line in
// two zones at once.
TEST(ShotCourtDialog, EveryPixelIsStoredInTheZoneItsTitleNames)
{
    ShotCourtDialog dialog(QStringLiteral("Tir"), 9);
    dialog.show();
    QApplication::processEvents();
    auto *court = child<CourtPicture>(dialog, "courtPicture");
    auto *zoneLine = child<QLabel>(dialog, "zoneLine");
    const QSize size = court->size();
    // Fixes the size the sweep depends on: 328 × 212 makes 69,536 taps, and another size would
    // test other pixels.
    EXPECT_EQ(size, QSize(328, 212));
    const double u = size.width() / kCourtWidthM;
    int zoneMismatches = 0, mismatches = 0, pixels = 0;
    QMap<QString, int> perZone;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            // Sent by hand, as a press alone, to give the exact coordinates of each pixel; the
            // picture stores its tap on the press.
            QMouseEvent press(QEvent::MouseButtonPress, QPointF(x, y), court->mapToGlobal(QPointF(x, y)),
                              Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(court, &press);
            // Cuts the fixed prefix, leaving the bare zone name to compare.
            const QString title = zoneLine->text().mid(QStringLiteral("Zone : ").size());
            const QPointF stored = court->tap()->stored;
            const QPointF m = metresFromStored(stored.x(), stored.y());
            const QString counted = zoneFromMeters(m.x(), m.y());
            // Both the zone and the position in metres have to match; a right zone at a shifted
            // point counts as a mismatch.
            const bool same = title == counted && std::abs(m.x() - (x - size.width() / 2.0) / u) < 1e-9 &&
                              std::abs(m.y() - y / u) < 1e-9;
            ++pixels;
            // Counted apart from the position errors, so a failure tells which of the two went
            // wrong.
            zoneMismatches += title != counted;
            ++perZone[title];
            // Details are printed for the first five pixels, while the count goes on for the
            // totals below.
            if (!same && ++mismatches <= 5)
                ADD_FAILURE() << "pixel " << x << ", " << y << ": titled " << title.toStdString() << ", counted "
                              << counted.toStdString() << " at " << m.x() << ", " << m.y() << " m";
        }
    }
    EXPECT_EQ(zoneMismatches, 0) << "of " << pixels;
    EXPECT_EQ(mismatches, 0) << "of " << pixels;
    // Guards the sweep itself: if the picture gave the same zone everywhere, the comparisons above
    // could still agree.
    EXPECT_EQ(perZone.size(), 6) << "every zone was reached";

    // The issue's own tap: 4.2 m left of the centre on the 7 m line's pixel row.
    QTest::mouseClick(court, Qt::LeftButton, {}, QPoint(qRound(164 - 4.2 * u), 115));
    EXPECT_EQ(zoneLine->text(), QStringLiteral("Zone : Arri\u00e8re G"));
    QTest::mouseClick(child<QPushButton>(dialog, "validateButton"), Qt::LeftButton);
    ASSERT_TRUE(dialog.location() && dialog.location()->x && dialog.location()->y);
    const QPointF m = metresFromStored(*dialog.location()->x, *dialog.location()->y);
    // The same agreement must hold for the location the dialog returns, not just for the picture's
    // tap.
    EXPECT_EQ(zoneFromMeters(m.x(), m.y()), dialog.location()->zone);
}

TEST(ShotCourtDialog, APenaltyThrowNeedsNoTapAndKeepsThePhase)
{
    ShotCourtDialog dialog(QStringLiteral("Tir"), 4);
    dialog.show();
    QTest::mouseClick(buttonReading(dialog, QStringLiteral("Contre-attaque")), Qt::LeftButton);
    // This button answers and ends the choice by itself, so the phase has to be picked before it
    // and no validation follows.
    QTest::mouseClick(buttonReading(dialog, QStringLiteral("\U0001F3AF Jet de 7m")), Qt::LeftButton);
    ASSERT_TRUE(dialog.location());
    EXPECT_EQ(dialog.location()->zone, QStringLiteral("7m"));
    // A penalty throw has a fixed place, so the location carries a zone without coordinates.
    EXPECT_FALSE(dialog.location()->x.has_value());
    EXPECT_EQ(dialog.location()->phase, kPhaseCounterAttack);
}

TEST(TurnoverAndGoalZones, PasserGivesNothingAndValiderTheChosenZone)
{
    {
        TurnoverZoneDialog dialog(9);
        dialog.show();
        QTest::mouseClick(child<QPushButton>(dialog, "skipButton"), Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible());
        // Skipping gives an empty optional, which a caller can tell from any zone name.
        EXPECT_EQ(dialog.zone(), std::nullopt);
    }
    {
        TurnoverZoneDialog dialog(9);
        dialog.show();
        QApplication::processEvents();
        auto *court = child<CourtPicture>(dialog, "courtPicture");
        // The middle of the court near its far edge, 2 pixels up from the height so that the point
        // still lies inside the picture.
        QTest::mouseClick(court, Qt::LeftButton, {}, QPoint(court->width() / 2, court->height() - 2));
        QTest::mouseClick(child<QPushButton>(dialog, "validateButton"), Qt::LeftButton);
        EXPECT_EQ(dialog.zone(), QStringLiteral("Central"));
    }
    {
        GoalZoneDialog dialog(QStringLiteral("Arr\u00eat"), 1);
        dialog.show();
        EXPECT_EQ(child<QLabel>(dialog, "dialogTitle")->text(),
                  QStringLiteral("Zone de la cage (Arr\u00eat \u00b7 Joueur #1)"));
        QPushButton *validate = child<QPushButton>(dialog, "validateButton");
        EXPECT_FALSE(validate->isEnabled());
        const auto cells = dialog.findChildren<QPushButton *>(QStringLiteral("cageCell"));
        ASSERT_EQ(cells.size(), 9);
        // Chooses the middle cell and then the first one: a second tap replaces the first choice,
        // so one cell stays checked and the line names the last one tapped.
        QTest::mouseClick(cells[4], Qt::LeftButton);
        QTest::mouseClick(cells[0], Qt::LeftButton);
        EXPECT_FALSE(cells[4]->isChecked());
        EXPECT_EQ(child<QLabel>(dialog, "zoneLine")->text(), QStringLiteral("Zone : Haut G"));
        QTest::mouseClick(validate, Qt::LeftButton);
        EXPECT_EQ(dialog.zone(), QStringLiteral("Haut G"));
    }
}

} // namespace
