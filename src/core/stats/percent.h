// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/model/palette.h"

#include <QRgb>
#include <QtGlobal>

namespace velorix {

// The one rounding of every percentage shown: numerator / denominator to the nearest integer,
// halves away from zero, in integer arithmetic. Dividing in floating point first would turn
// 23/40 (exactly 57.5) into 57.499… and so 57. A denominator below 1 gives 0.
inline int roundHalfAwayFromZero(qint64 numerator, qint64 denominator)
{
    if (denominator < 1)
        return 0;
    const qint64 magnitude = (2 * (numerator < 0 ? -numerator : numerator) + denominator) / (2 * denominator);
    return int(numerator < 0 ? -magnitude : magnitude);
}

// `part` over `whole` as a whole percentage (1 of 8 gives 13, 23 of 40 gives 58); no whole
// gives 0. Every efficiency, save percentage and share of a bar.
inline int efficiencyPercent(qint64 part, qint64 whole)
{
    return roundHalfAwayFromZero(100 * part, whole);
}

// The colour scale of a rounded percentage: red below 40, amber from 40 to 59, green from 60.
inline QRgb percentScaleColor(int percent)
{
    if (percent < 40)
        return palette::kRed;
    if (percent < 60)
        return palette::kAmber;
    return palette::kGreen;
}

} // namespace velorix
