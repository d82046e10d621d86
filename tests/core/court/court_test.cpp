// SPDX-License-Identifier: GPL-3.0-or-later
// The court geometry every picker, map and report relies on.

#include "core/court/court.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace velorix {
namespace {

TEST(CourtZones, FirstRuleThatAppliesWithItsBoundaries)
{
    struct Case {
        double xm, ym;
        const char *zone;
    };
    const Case cases[] = {
        {0, 0, "Pivot"},
        {-5.5, 6, "Aile G"},
        {-5.5, 6.5, "Arri\u00e8re G"},
        {5.01, 0, "Aile D"},
        {5, 3, "Pivot"},
        {-5, 6, "Pivot"},
        {0, 6.99, "Pivot"},
        {0, 7, "Central"},
        {3, 8, "Central"},
        {4, 8, "Arri\u00e8re D"},
        {-3.5, 9, "Central"},
        {3.5, 9, "Central"},
        {-3.51, 9, "Arri\u00e8re G"},
        {9, 6.01, "Arri\u00e8re D"},
        {-10, 0, "Aile G"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(zoneFromMeters(c.xm, c.ym), QString::fromUtf8(c.zone)) << c.xm << ", " << c.ym;
    EXPECT_EQ(courtZones().size(), 6);
}

TEST(CourtZones, ATapIsStoredClampedAndReadBackToTheSameZone)
{
    const QSizeF picture(310, 200); // 20 m across, 1.55 : 1
    const double u = picture.width() / kCourtWidthM;

    const CourtTap top = courtTap(QPointF(155, 0), picture);
    EXPECT_EQ(top.zone, QStringLiteral("Pivot"));
    EXPECT_EQ(top.stored, QPointF(0.5, 0.0));

    for (const QPointF px : {QPointF(155 - 5.5 * u, 6 * u), QPointF(155 + 4 * u, 8 * u), QPointF(20, 180),
                             QPointF(300, 10), QPointF(155 - 3 * u, 6.9 * u)}) {
        const CourtTap tap = courtTap(px, picture);
        const QPointF m = metresFromStored(tap.stored.x(), tap.stored.y());
        EXPECT_EQ(zoneFromMeters(m.x(), m.y()), tap.zone) << px.x() << ", " << px.y();
    }

    const CourtTap outside = courtTap(QPointF(-40, 260), picture);
    EXPECT_EQ(outside.stored, QPointF(0.0, 1.0));
}

TEST(CageZones, NamedByRowThenColumn)
{
    EXPECT_EQ(cageZoneName(0, 0), QStringLiteral("Haut G"));
    EXPECT_EQ(cageZoneName(1, 1), QStringLiteral("Milieu C"));
    EXPECT_EQ(cageZoneName(2, 2), QStringLiteral("Bas D"));
}

TEST(CourtPicture, LinesStandWhereTheGeometrySaysOnly)
{
    QImage image(620, 400, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        paintCourt(p, image.size());
    }
    const double u = 620 / kCourtWidthM;
    const auto at = [&](double x, double y) { return image.pixel(int(x), int(y)); };
    const QRgb court = 0xFF0E2A52;
    const QRgb amber = 0xFFFFC107;

    EXPECT_EQ(at(310, 2), amber);           // the goal line, top centre
    EXPECT_EQ(at(310 - 1.5 * u, 6), amber); // the left post below it
    EXPECT_EQ(at(310 + 1.5 * u, 6), amber); // the right post
    EXPECT_EQ(at(310, 11 * u), court);      // beyond 9 m: the court alone
    EXPECT_EQ(at(20, 390), court);
    // Inside 6 m the area's blue is laid over the court.
    const QColor area = QColor::fromRgba(at(310, 3 * u));
    EXPECT_NE(area.rgba(), court);
    EXPECT_GT(area.blue(), QColor::fromRgba(court).blue());
    // Within 6 m of a post but outside the straight part, and just outside the arc.
    EXPECT_NE(at(310 - 1.5 * u - 4 * u, 3 * u), court);
    EXPECT_EQ(at(310 - 1.5 * u - 7.5 * u, 3 * u), court);
    // The 6 m line across the middle, the 7 m and 4 m marks.
    EXPECT_EQ(at(310, 6 * u), 0xFF8FB3E0);
    EXPECT_EQ(at(310, 7 * u), 0xFF8FB3E0);
    EXPECT_GT(qRed(at(310, 4 * u)), 0x60);    // 1.6 pixels on a pixel edge: blended, but lit
    EXPECT_EQ(at(310 + 2 * u, 7 * u), court); // the 7 m mark is 2 m long
    // The 9 m line is dashed: 6 pixels drawn, 5 left out, from the left post on.
    const double c = 310 - 1.5 * u;
    EXPECT_NE(at(c + 3, 9 * u), court);
    EXPECT_EQ(at(c + 8.5, 9 * u), court);
    EXPECT_NE(at(c + 14, 9 * u), court);
}

} // namespace
} // namespace velorix
