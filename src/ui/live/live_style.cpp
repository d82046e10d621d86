// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/live/live_style.h"

#include "ui/theme/plain_text.h"

#include <QLabel>
#include <QPushButton>

namespace velorix::live_style {

// Makes small widgets in the live screen's look and builds the style sheet that gives many of its
// parts their colours. The two are tied by object names: a helper sets the name, and a rule such
// as QPushButton#undoButton finds the widget by it. Widgets come back without a parent, so the
// caller must put them in a parented layout or own them. An empty object name leaves a label
// unnamed, out of reach of the # rules.
QLabel *label(const QString &text, const QString &objectName)
{
    auto *l = new PlainLabel(text);
    if (!objectName.isEmpty())
        l->setObjectName(objectName);
    return l;
}

QPushButton *textButton(const QString &text, const QString &objectName)
{
    auto *b = new QPushButton(text);
    b->setObjectName(objectName);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

// The font goes in through setFont and the colour through the label's own style sheet, so each
// call replaces whatever sheet the label had. The extra text lands inside the QLabel braces: pass
// declarations such as "padding: 2px;", not whole rules with selectors. The colour is written as
// #AARRGGBB, which keeps its alpha.
void applyNumberStyle(QLabel *l, quint32 color, double size, double spacing, const QString &extra)
{
    const auto style = AppTheme::numberStyle(argb(color), size, spacing);
    l->setFont(style.font);
    l->setStyleSheet(QStringLiteral("QLabel { color: %1; background: transparent; %2 }")
                         .arg(style.color.name(QColor::HexArgb), extra));
}

QLabel *centredDialogTitle(const QString &text, int pixelSize)
{
    auto *title = label(text, QStringLiteral("dialogTitle"));
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    // Without a selector the declarations apply straight to this label; a pixelSize of 20 gives
    // "font-size: 20px".
    title->setStyleSheet(
        QStringLiteral("color: %1; font-size: %2px; font-weight: 700;").arg(css(kText), QString::number(pixelSize)));
    return title;
}

// The markers are filled by position: %1 is kNavy, %5 kAwayRed, %9 kHomeGreen, so reordering the
// arguments recolours the screen without any error. Renaming a widget likewise drops its rule
// silently. The videoControl rules match a dynamic property, which Qt reads when it polishes the
// widget: set it before then, or polish again. A plain QWidget subclass also needs
// WA_StyledBackground for its background rule to be painted.
QString liveScreenStyleSheet()
{
    return QStringLiteral(
               "QWidget#mainScreen { background: %1; }"
               "QWidget#titleBar { background: %1; }"
               "QLabel#setupTitle { font-size: 22px; font-weight: 700; }"
               "QLabel#scoreboardName { color: %6; }"
               "QToolButton#titleAction { border: none; padding: 6px; border-radius: 18px; }"
               "QToolButton#titleAction:hover { background: rgba(255,255,255,0.08); }"
               "QPushButton#periodBreakButton { background: %4; color: %1; border: none; border-radius: 16px;"
               " padding: 6px 14px; font-weight: 700; }"
               "QPushButton#endMatchButton { background: %5; color: white; border: none; border-radius: 16px;"
               " padding: 6px 14px; font-weight: 700; }"
               "QWidget#teamPanel { background: %2; }"
               "QLabel#teamPanelName { padding: 0; }"
               "QPushButton#outlinedButton { background: transparent; color: %6; border: 1px solid %7;"
               " border-radius: 10px; padding: 8px 10px; }"
               "QWidget#videoArea { background: black; }"
               "QToolButton[videoControl=\"true\"] { background: rgba(0,0,0,0.55); border: none;"
               " border-radius: 20px; padding: 8px; }"
               "QToolButton[videoControl=\"true\"]:hover { background: rgba(0,0,0,0.8); }"
               "QPushButton#reconnectStream { background: rgba(0,0,0,0.55); color: %6; border: none;"
               " border-radius: 16px; padding: 6px 12px; font-weight: 600; }"
               "QWidget#videoWarning { background: rgba(255,193,7,0.16); }"
               "QLabel#videoWarningText { color: %6; }"
               "QWidget#autosaveWarning { background: rgba(231,76,60,0.28); }"
               "QLabel#autosaveWarningText { color: %6; font-weight: 600; }"
               "QWidget#historyHeader { background: %3; }"
               "QLabel#historyTitle { color: %7; font-size: 12px; font-weight: 700; letter-spacing: 1px; }"
               "QPushButton#undoButton { background: transparent; color: %5; border: none; font-size: 12px;"
               " font-weight: 700; padding: 2px 8px; }"
               "QListView#eventList { background: %1; border: none; }"
               "QLabel#emptyList, QLabel#mutedText { color: %7; font-size: 14px; }"
               "QPushButton#continueWithoutVideo, QPushButton#addVideo { background: transparent; color: %8;"
               " border: none; font-size: 15px; font-weight: 600; padding: 8px; }"
               "QLabel#rotateTitle { font-size: 22px; font-weight: 700; }"
               "QLabel#rotateText { font-size: 16px; }"
               "QLabel#rotateNote { color: %7; font-size: 12px; }"
               "QWidget#bottomBar { background: %1; }"
               "QPushButton#launchButton { background: %9; color: white; border: none; border-radius: 14px;"
               " font-size: 17px; font-weight: 700; }")
        .arg(css(kNavy), css(kSurface), css(kField), css(kAmber), css(kAwayRed), css(kText), css(kMuted), css(kBlue),
             css(kHomeGreen));
}

} // namespace velorix::live_style
