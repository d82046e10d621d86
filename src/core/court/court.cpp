// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/court/court.h"

#include "core/model/palette.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace velorix {

QString zoneFromMeters(double xm, double ym)
{
    if (std::abs(xm) > 5 && ym <= 6)
        return xm >= 0 ? QStringLiteral("Aile D") : QStringLiteral("Aile G");
    if (std::abs(xm) <= 5 && ym < 7)
        return QStringLiteral("Pivot");
    if (xm < -3.5)
        return QStringLiteral("Arri\u00e8re G");
    if (xm > 3.5)
        return QStringLiteral("Arri\u00e8re D");
    return QStringLiteral("Central");
}

const QStringList &courtZones()
{
    static const QStringList zones = {QStringLiteral("Aile G"),  QStringLiteral("Pivot"),
                                      QStringLiteral("Aile D"),  QStringLiteral("Arri\u00e8re G"),
                                      QStringLiteral("Central"), QStringLiteral("Arri\u00e8re D")};
    return zones;
}

QPointF metresFromStored(double x, double y)
{
    return {(x - 0.5) * kCourtWidthM, y * kCourtDepthM};
}

QPointF storedFromMetres(const QPointF &metres)
{
    return {metres.x() / kCourtWidthM + 0.5, metres.y() / kCourtDepthM};
}

QPointF metresFromPicture(const QPointF &px, const QSizeF &size)
{
    const double perMetre = size.width() / kCourtWidthM;
    return {(px.x() - size.width() / 2) / perMetre, px.y() / perMetre};
}

QPointF pictureFromMetres(const QPointF &metres, const QSizeF &size)
{
    const double perMetre = size.width() / kCourtWidthM;
    return {size.width() / 2 + metres.x() * perMetre, metres.y() * perMetre};
}

CourtTap courtTap(const QPointF &px, const QSizeF &size)
{
    const QPointF tapped = storedFromMetres(metresFromPicture(px, size));
    const QPointF stored(std::clamp(tapped.x(), 0.0, 1.0), std::clamp(tapped.y(), 0.0, 1.0));
    const QPointF m = metresFromStored(stored.x(), stored.y());
    return {stored, zoneFromMeters(m.x(), m.y())};
}

QString cageZoneName(int row, int column)
{
    static const std::array<const char *, 3> rows = {"Haut", "Milieu", "Bas"};
    static const std::array<const char *, 3> columns = {"G", "C", "D"};
    return QString::fromLatin1(rows.at(std::size_t(row))) + QLatin1Char(' ') +
           QString::fromLatin1(columns.at(std::size_t(column)));
}

namespace {

constexpr QRgb kCourtFill = palette::kCourt;
constexpr QRgb kAreaFill = 0x222E7DD7;
constexpr QRgb kLines = 0xFF8FB3E0;
constexpr QRgb kGoal = palette::kAmber;

QPen pen(QRgb color, double width)
{
    QPen p(QColor::fromRgba(color), width);
    p.setCapStyle(Qt::FlatCap);
    return p;
}

// A point of the circle of radius r around (cx, 0) at `degrees`, counted as Qt counts angles
// (0 to the right, 90 up), on a picture whose vertical axis points down.
QPointF onCircle(double cx, double r, double degrees)
{
    const double a = degrees * std::numbers::pi / 180.0;
    return {cx + r * std::cos(a), -r * std::sin(a)};
}

// The goal-area shape of radius r around the posts c and d: the left quarter circle from the
// top edge down, the straight part, the right quarter circle back up to the top edge.
QPainterPath areaLine(double c, double d, double r)
{
    QPainterPath path(QPointF(c - r, 0));
    path.arcTo(QRectF(c - r, -r, 2 * r, 2 * r), 180, 90);
    path.lineTo(d, r);
    path.arcTo(QRectF(d - r, -r, 2 * r, 2 * r), 270, 90);
    return path;
}

} // namespace

void paintCourt(QPainter &painter, const QSizeF &size)
{
    const double w = size.width();
    const double u = w / kCourtWidthM;
    const double c = w / 2 - 1.5 * u;
    const double d = w / 2 + 1.5 * u;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(QRectF(QPointF(0, 0), size), QColor::fromRgba(kCourtFill));

    // The 6 m area, filled, then its line (not along the top edge).
    const QPainterPath sixMetres = areaLine(c, d, 6 * u);
    QPainterPath area = sixMetres;
    area.closeSubpath();
    painter.fillPath(area, QColor::fromRgba(kAreaFill));
    painter.strokePath(sixMetres, pen(kLines, 2.2));

    // The 9 m line, dashed: every other of 24 steps of each quarter circle as a chord, and
    // 6-pixel dashes every 11 pixels along the straight part.
    painter.setPen(pen(kLines, 1.6));
    const double r9 = 9 * u;
    constexpr int kSteps = 24;
    for (int step = 0; step < kSteps; step += 2) {
        const double from = 90.0 * step / kSteps;
        const double to = 90.0 * (step + 1) / kSteps;
        painter.drawLine(onCircle(c, r9, 180 + from), onCircle(c, r9, 180 + to));
        painter.drawLine(onCircle(d, r9, 270 + from), onCircle(d, r9, 270 + to));
    }
    for (double x = c; x < d; x += 11)
        painter.drawLine(QPointF(x, r9), QPointF(std::min(x + 6, d), r9));

    // The goal line and posts.
    painter.setPen(pen(kGoal, 5));
    painter.drawLine(QPointF(c, 2.5), QPointF(d, 2.5));
    painter.setPen(pen(kGoal, 3));
    painter.drawLine(QPointF(c, 2.5), QPointF(c, 0.5 * u + 2.5));
    painter.drawLine(QPointF(d, 2.5), QPointF(d, 0.5 * u + 2.5));

    // The 7 m line and the goalkeeper's 4 m mark.
    painter.setPen(pen(kLines, 2.2));
    painter.drawLine(QPointF(w / 2 - u, 7 * u), QPointF(w / 2 + u, 7 * u));
    painter.setPen(pen(kLines, 1.6));
    painter.drawLine(QPointF(w / 2 - 0.4 * u, 4 * u), QPointF(w / 2 + 0.4 * u, 4 * u));
    painter.restore();
}

} // namespace velorix
