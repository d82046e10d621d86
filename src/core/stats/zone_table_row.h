// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRgb>
#include <QString>

namespace velorix {

// One row of a per-zone table of the maps: the zone's name and its figures, "—" in grey when
// the zone saw no shot, else on the percentage scale.
struct ZoneTableRow {
    QString zone;
    QString value;
    QRgb color = 0;
};

} // namespace velorix
