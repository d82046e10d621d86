// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/model/event_display.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>

namespace velorix {

// The large-number text style: scores, clocks, counters.
struct NumberStyle {
    QFont font;
    QColor color;
};

// The one dark theme. Every colour of the application lives here, named by its role;
// the palette and the application style sheet are both generated from these constants.
class AppTheme final {
public:
    AppTheme() = delete;

    // Roles of the theme.
    static constexpr QRgb kBackground = 0xFF0B2447;     // screens and title bar (deep navy)
    static constexpr QRgb kSurface = palette::kSurface; // cards, dialogs
    static constexpr QRgb kField = 0xFF19376D;          // filled text fields
    static constexpr QRgb kPrimary = palette::kPrimary; // primary blue, focused field border
    static constexpr QRgb kAccent = palette::kAmber;    // amber
    static constexpr QRgb kText = 0xFFF2F5FA;           // main text
    static constexpr QRgb kMuted = palette::kMuted;     // labels, hints, secondary text

    // Colours the screens name directly.
    static constexpr QRgb kTitleBar = kBackground;
    static constexpr QRgb kHeader = kField;
    static constexpr QRgb kAmber = kAccent;
    static constexpr QRgb kHome = kHomeTeamColor; // green, home team and confirmations
    static constexpr QRgb kAway = kAwayTeamColor; // red, away team and destructive actions
    static constexpr QRgb kOrange = 0xFFE67E22;
    static constexpr QRgb kBlue = 0xFF5AA0E8; // secondary text buttons
    static constexpr QRgb kWhite = 0xFFFFFFFF;

    // Video picture and its progress bar.
    static constexpr QRgb kVideoBackground = 0xFF000000; // around the letterboxed picture
    static constexpr QRgb kVideoPlayed = 0xFFE53935;     // played part of the progress bar, red
    static constexpr QRgb kVideoRest = 0xFF6B7785;       // the rest of it, grey

    // Splash screen.
    static constexpr QRgb kSplashGradientEnd = 0xFF1565C0;
    static constexpr QRgb kBarBottom = 0xFFFF8A00; // bars fade from this orange up to amber

    // Corner radius of the dialog cards (the sheet's and the dialog window's shape).
    static constexpr int kDialogRadius = 20;

    static QColor color(QRgb argb) { return QColor::fromRgba(argb); }

    static constexpr char kOutfit[] = "Outfit";
    static constexpr char kJetBrainsMono[] = "JetBrains Mono";

    // JetBrains Mono, weight 700, `size` logical pixels, `spacing` pixels between letters.
    static NumberStyle numberStyle(const QColor &color, double size, double spacing = 1.0);

    // Outfit at `pixelSize`; the text font of the whole application.
    static QFont textFont(int pixelSize = 14, QFont::Weight weight = QFont::Normal);

    // "Velorix" as rich text: the first four letters in `head`, the rest in amber.
    static QString productNameHtml(QRgb head = kText);

    // "#RRGGBB", or "rgba(r, g, b, a)" when not opaque, for style sheets and rich text.
    static QString css(QRgb argb);

    static QPalette palette();
    static QString styleSheet();
};

} // namespace velorix
