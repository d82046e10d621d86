// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/splash_frame.h"

#include <QEasingCurve>
#include <QPointF>
#include <algorithm>

namespace velorix {

namespace {

// "ease-in" and "ease-out" are the usual cubic Béziers (0.42, 0, 1, 1) and (0, 0, 0.58, 1),
// built exactly as Bézier splines. "ease-out-back" is Qt's OutBack (overshoot 1.70158),
// which rises past 1 before settling, as the ball's scale should.
QEasingCurve bezier(double x1, double y1, double x2, double y2)
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(x1, y1), QPointF(x2, y2), QPointF(1.0, 1.0));
    return curve;
}

const QEasingCurve &easeIn()
{
    static const QEasingCurve c = bezier(0.42, 0.0, 1.0, 1.0);
    return c;
}

const QEasingCurve &easeOut()
{
    static const QEasingCurve c = bezier(0.0, 0.0, 0.58, 1.0);
    return c;
}

const QEasingCurve &easeOutBack()
{
    static const QEasingCurve c(QEasingCurve::OutBack);
    return c;
}

// The curve applied to the part of the progress between `begin` and `end`: 0 before, 1 after.
double interval(double t, double begin, double end, const QEasingCurve &curve)
{
    if (t <= begin)
        return 0.0;
    if (t >= end)
        return 1.0;
    return curve.valueForProgress((t - begin) / (end - begin));
}

double lerp(double from, double to, double f)
{
    return from + (to - from) * f;
}

} // namespace

SplashFrame splashFrameAt(double progress)
{
    const double t = std::clamp(progress, 0.0, 1.0);
    SplashFrame f;
    f.ballOpacity = interval(t, 0.00, 0.25, easeIn());
    f.ballScale = lerp(0.6, 1.0, interval(t, 0.00, 0.35, easeOutBack()));
    for (int i = 0; i < int(f.barHeight.size()); ++i) {
        const double begin = 0.25 + 0.08 * i;
        f.barHeight[size_t(i)] = interval(t, begin, begin + 0.18, easeOut());
    }
    f.nameOpacity = interval(t, 0.55, 0.80, easeIn());
    f.nameOffset = lerp(18.0, 0.0, interval(t, 0.55, 0.85, easeOut()));
    f.taglineOpacity = interval(t, 0.75, 1.00, easeIn());
    return f;
}

} // namespace velorix
