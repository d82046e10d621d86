/*
 * Gives the live screen's drawing code two colour helpers and a set of constants that alias
 * AppTheme, so a theme change reaches this screen without edits here.
 */
#pragma once

// Short names for the theme colours the live screen uses.
#include "app/app_theme.h"

namespace velorix::live_style {

// Goes through fromRgba() because the QColor(QRgb) constructor ignores alpha.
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

} // namespace velorix::live_style
