#pragma once

#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>

class QPainter;

namespace velorix {

// The attacked half of the court as every picture of it shows it: the goal at the top edge,
// 20 m across, width / height = 1.55, so 12.90 m deep. Court metres: xm from the goal's
// centre (negative to the left), ym from the goal line down.
inline constexpr double kCourtAspect = 1.55;
inline constexpr double kCourtWidthM = 20.0;
inline constexpr double kCourtDepthM = kCourtWidthM / kCourtAspect;

// The court zone of a point in court metres; the first rule that applies: the wings, the
// pivot's area, the back courts, else the centre.
QString zoneFromMeters(double xm, double ym);

// The six zones in the order the reports list them.
const QStringList &courtZones();

// A stored shot position (0..1 across and down the picture) in court metres.
QPointF metresFromStored(double x, double y);

// A tap on a court picture of `size` at `px` (picture pixels): its stored position, clamped
// to the picture, and the zone of the unclamped point.
struct CourtTap {
    QPointF stored;
    QString zone;
};
CourtTap courtTap(const QPointF &px, const QSizeF &size);

// The goal mouth's 3 × 3 cells: rows "Haut", "Milieu", "Bas"; columns "G", "C", "D".
QString cageZoneName(int row, int column);

// Draws the court picture filling (0, 0, size): area, 9 m line, goal, 7 m and 4 m marks.
void paintCourt(QPainter &painter, const QSizeF &size);

} // namespace velorix
