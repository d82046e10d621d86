#pragma once

#include <QRgb>
#include <cmath>

namespace velorix {

// The one rounding of every percentage shown: to the nearest integer, halves away from zero.
inline int roundHalfAwayFromZero(double value)
{
    return int(std::round(value)); // std::round rounds halves away from zero
}

// Goals over shots as a whole percentage: the division first, then the multiplication by
// 100, then the rounding (1 of 8 gives 13). No shot gives 0. Also every save percentage.
inline int efficiencyPercent(int goals, int shots)
{
    if (shots < 1)
        return 0;
    return roundHalfAwayFromZero(double(goals) / double(shots) * 100.0);
}

// The colour scale of a rounded percentage: red below 40, amber from 40 to 59, green from 60.
inline QRgb percentScaleColor(int percent)
{
    if (percent < 40)
        return 0xFFE74C3C;
    if (percent < 60)
        return 0xFFFFC107;
    return 0xFF2ECC71;
}

} // namespace velorix
