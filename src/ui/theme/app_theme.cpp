// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/theme/app_theme.h"

#include <QtMath>

namespace velorix {

NumberStyle AppTheme::numberStyle(const QColor &color, double size, double spacing)
{
    QFont font(QString::fromLatin1(kJetBrainsMono));
    font.setStyleHint(QFont::Monospace);
    font.setWeight(QFont::Bold);
    // Sizes are logical pixels, like every other measure of the layout; QFont only takes
    // whole pixels, which all callers give anyway.
    font.setPixelSize(qMax(1, qRound(size)));
    font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    return {font, color};
}

QFont AppTheme::textFont(int pixelSize, QFont::Weight weight)
{
    QFont font;
    // Symbols Outfit lacks (⚠, ⚡, ♂ in "🚶‍♂️"...) come from the colour emoji font before any
    // system fallback, so that the titles' emoji keep their colour and their joined sequences.
    font.setFamilies({QString::fromLatin1(kOutfit), QStringLiteral("Noto Color Emoji")});
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

QString AppTheme::productNameHtml(QRgb head)
{
    return QStringLiteral("<span style=\"color:%1\">Velo</span><span style=\"color:%2\">rix</span>")
        .arg(css(head), css(kAccent));
}

QString AppTheme::css(QRgb argb)
{
    const QColor c = color(argb);
    if (c.alpha() == 255)
        return c.name(QColor::HexRgb).toUpper();
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(QString::number(c.red()), QString::number(c.green()), QString::number(c.blue()),
             QString::number(c.alpha()));
}

QPalette AppTheme::palette()
{
    QPalette p;
    const auto set = [&p](QPalette::ColorRole role, QRgb argb) { p.setColor(role, color(argb)); };
    set(QPalette::Window, kBackground);
    set(QPalette::WindowText, kText);
    set(QPalette::Base, kField);
    set(QPalette::AlternateBase, kSurface);
    set(QPalette::Text, kText);
    set(QPalette::PlaceholderText, kMuted);
    set(QPalette::Button, kSurface);
    set(QPalette::ButtonText, kText);
    set(QPalette::BrightText, kAccent);
    set(QPalette::Highlight, kPrimary);
    set(QPalette::HighlightedText, kText);
    set(QPalette::ToolTipBase, kSurface);
    set(QPalette::ToolTipText, kText);
    set(QPalette::Link, kBlue);
    set(QPalette::LinkVisited, kBlue);
    set(QPalette::Light, kField);
    set(QPalette::Midlight, kField);
    set(QPalette::Mid, kSurface);
    set(QPalette::Dark, kBackground);
    set(QPalette::Shadow, 0xFF000000);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, color(kMuted));
    return p;
}

// Fonts are deliberately absent from the sheet: a style-sheet font would override every
// QWidget::setFont(), including the number style. The application font is set instead.
// Text colours come from the palette for the same reason; only the variants below set one.
//
// Button variants, chosen with dynamic properties set before the widget is shown:
//   variant="text"   flat; tone = primary (default) | muted | blue | red | amber | green
//   variant="filled" tone = amber | green | red | primary (default)
//   variant="outlined"
// Cards: a QFrame with card=true. Dialog cards with their own background: surface="field".
// Images named "theme:…" are drawn from the icon font by applyAppTheme().
QString AppTheme::styleSheet()
{
    const QString bg = css(kBackground), surface = css(kSurface), field = css(kField), primary = css(kPrimary),
                  amber = css(kAccent), text = css(kText), muted = css(kMuted), home = css(kHome), away = css(kAway),
                  blue = css(kBlue), hover = css(0x14FFFFFF), pressed = css(0x29FFFFFF), scrollHandle = css(0x669DB2CE);

    QString s;
    s += QStringLiteral("QMainWindow, QStackedWidget { background-color: %1; }\n").arg(bg);

    // Dialogs and cards.
    s += QStringLiteral("QWidget#dialogCard { background-color: %1; border-radius: %2px; }\n")
             .arg(surface, QString::number(kDialogRadius));
    s += QStringLiteral("QWidget#dialogCard[surface=\"field\"] { background-color: %1; }\n").arg(field);
    s += QStringLiteral("QFrame[card=\"true\"] { background-color: %1; border-radius: 16px; }\n").arg(surface);

    // Filled text fields: no visible side until focused. The transparent border keeps the
    // text from moving when the focus border appears.
    s += QStringLiteral("QLineEdit, QPlainTextEdit, QTextEdit, QSpinBox, QDoubleSpinBox, QComboBox {"
                        " background-color: %1; color: %2; border: 2px solid transparent; border-radius: 12px;"
                        " padding: 8px 10px; selection-background-color: %3; }\n")
             .arg(field, text, primary);
    s += QStringLiteral("QLineEdit:focus, QPlainTextEdit:focus, QTextEdit:focus, QSpinBox:focus,"
                        " QDoubleSpinBox:focus, QComboBox:focus { border: 2px solid %1; }\n")
             .arg(primary);
    s += QStringLiteral("QComboBox::drop-down { border: none; width: 28px; }\n");
    s += QStringLiteral("QComboBox::down-arrow { image: url(theme:expand_more.png); width: 20px; height: 20px; }\n");
    s += QStringLiteral("QComboBox QAbstractItemView { background-color: %1; color: %2; border: none;"
                        " selection-background-color: %3; }\n")
             .arg(surface, text, field);

    // Buttons.
    s += QStringLiteral("QPushButton { background-color: %1; color: %2; border: none; border-radius: 18px;"
                        " padding: 8px 20px; min-height: 20px; }\n")
             .arg(primary, text);
    s += QStringLiteral("QPushButton:hover { background-color: %1; }\n").arg(css(color(kPrimary).lighter(112).rgba()));
    s += QStringLiteral("QPushButton:disabled { background-color: %1; color: %2; }\n").arg(field, muted);
    const auto filled = [&s](const QString &tone, const QString &background, const QString &foreground) {
        s += QStringLiteral("QPushButton[variant=\"filled\"][tone=\"%1\"] { background-color: %2; color: %3; }\n")
                 .arg(tone, background, foreground);
    };
    filled(QStringLiteral("amber"), amber, bg);
    filled(QStringLiteral("green"), home, bg);
    filled(QStringLiteral("red"), away, text);
    s += QStringLiteral("QPushButton[variant=\"filled\"]:hover { border: 1px solid %1; }\n").arg(pressed);
    s += QStringLiteral("QPushButton[variant=\"text\"] { background-color: transparent; color: %1;"
                        " padding: 8px 12px; }\n")
             .arg(primary);
    s += QStringLiteral("QPushButton[variant=\"text\"]:hover { background-color: %1; }\n").arg(hover);
    s += QStringLiteral("QPushButton[variant=\"text\"]:pressed { background-color: %1; }\n").arg(pressed);
    const auto textTone = [&s](const QString &tone, const QString &foreground) {
        s += QStringLiteral("QPushButton[variant=\"text\"][tone=\"%1\"] { color: %2; }\n").arg(tone, foreground);
    };
    textTone(QStringLiteral("muted"), muted);
    textTone(QStringLiteral("blue"), blue);
    textTone(QStringLiteral("red"), away);
    textTone(QStringLiteral("amber"), amber);
    textTone(QStringLiteral("green"), home);
    s += QStringLiteral("QPushButton[variant=\"outlined\"] { background-color: transparent; color: %1;"
                        " border: 1px solid %2; }\n")
             .arg(text, muted);
    s += QStringLiteral("QPushButton[variant=\"outlined\"]:hover { background-color: %1; }\n").arg(hover);
    s += QStringLiteral("QToolButton { background-color: transparent; color: %1; border: none; border-radius: 18px;"
                        " padding: 6px; }\n")
             .arg(text);
    s += QStringLiteral("QToolButton:hover { background-color: %1; }\n").arg(hover);
    s += QStringLiteral("QToolButton:pressed { background-color: %1; }\n").arg(pressed);

    // Menus and tooltips.
    s += QStringLiteral("QMenu { background-color: %1; color: %2; border: 1px solid %3; padding: 6px 0px; }\n")
             .arg(surface, text, field);
    s += QStringLiteral("QMenu::item { padding: 8px 24px; }\n");
    s += QStringLiteral("QMenu::item:selected { background-color: %1; }\n").arg(field);
    s += QStringLiteral("QMenu::item:disabled { color: %1; }\n").arg(muted);
    s += QStringLiteral("QMenu::separator { height: 1px; background: %1; margin: 4px 8px; }\n").arg(field);
    s += QStringLiteral("QToolTip { background-color: %1; color: %2; border: 1px solid %3; padding: 6px 8px; }\n")
             .arg(surface, text, field);

    // Check boxes.
    s += QStringLiteral("QCheckBox { color: %1; spacing: 10px; }\n").arg(text);
    s += QStringLiteral("QCheckBox::indicator { width: 16px; height: 16px; border: 2px solid %1;"
                        " border-radius: 4px; background-color: transparent; }\n")
             .arg(muted);
    s += QStringLiteral("QCheckBox::indicator:checked { border-color: %1; background-color: %1;"
                        " image: url(theme:check.png); }\n")
             .arg(primary);
    s += QStringLiteral("QCheckBox::indicator:focus { border-color: %1; }\n").arg(primary);

    // Thin scroll bars.
    s += QStringLiteral("QScrollArea { background-color: transparent; border: none; }\n");
    s += QStringLiteral("QScrollBar:vertical { background: transparent; width: 10px; margin: 2px; }\n"
                        "QScrollBar:horizontal { background: transparent; height: 10px; margin: 2px; }\n");
    s += QStringLiteral("QScrollBar::handle:vertical, QScrollBar::handle:horizontal { background: %1;"
                        " border-radius: 3px; min-height: 24px; min-width: 24px; }\n")
             .arg(scrollHandle);
    s += QStringLiteral("QScrollBar::handle:hover { background: %1; }\n").arg(muted);
    s += QStringLiteral("QScrollBar::add-line, QScrollBar::sub-line { width: 0px; height: 0px; }\n"
                        "QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }\n");
    return s;
}

} // namespace velorix
