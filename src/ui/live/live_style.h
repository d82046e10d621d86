// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Short names for the theme colours the live screen uses, and the small widget helpers its
// parts share.
#include "ui/theme/app_theme.h"

class QLabel;
class QPushButton;

namespace velorix::live_style {

inline QColor argb(QRgb v)
{
    return QColor::fromRgba(v);
}
inline QString css(QRgb v)
{
    return AppTheme::css(v);
}

inline constexpr QRgb kNavy = AppTheme::kBackground;
inline constexpr QRgb kSurface = AppTheme::kSurface;
inline constexpr QRgb kField = AppTheme::kField;
inline constexpr QRgb kPrimary = AppTheme::kPrimary;
inline constexpr QRgb kAmber = AppTheme::kAmber;
inline constexpr QRgb kText = AppTheme::kText;
inline constexpr QRgb kMuted = AppTheme::kMuted;
inline constexpr QRgb kHomeGreen = AppTheme::kHome;
inline constexpr QRgb kAwayRed = AppTheme::kAway;
inline constexpr QRgb kOrange = AppTheme::kOrange;
inline constexpr QRgb kBlue = AppTheme::kBlue;

QLabel *label(const QString &text, const QString &objectName = {});
QPushButton *textButton(const QString &text, const QString &objectName);
// Scores and clocks: the number style at `size`, in `color`, with extra style rules.
void applyNumberStyle(QLabel *l, quint32 color, double size, double spacing = 1.0, const QString &extra = {});

// The bold, centred, wrapping title of the tagging flows' dialogs ("dialogTitle").
QLabel *centredDialogTitle(const QString &text, int pixelSize);

// The rules of the live screen's own parts, from the theme colours; set once on the screen.
QString liveScreenStyleSheet();

} // namespace velorix::live_style
