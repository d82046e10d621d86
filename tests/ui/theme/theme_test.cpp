// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/theme/app_theme.h"
#include "ui/theme/bundled_fonts.h"
#include "ui/theme/material_icons.h"
#include "ui/theme/theme_setup.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextLayout>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace velorix {
namespace {

// Each size and spacing pair is checked twice over: on the QFont's requested attributes, then
// through QFontInfo, which reports the font Qt resolved. A missing face would still pass the first
// check, because a QFont keeps the family it was asked for.
TEST(AppTheme, NumberStyleIsBoldJetBrainsMonoAtTheGivenSizeSpacingAndColour)
{
    struct Case {
        double size;
        double spacing;
    };
    for (const Case c : {Case{38, 1.0}, Case{28, 2.0}, Case{14, 0.0}}) {
        const QColor colour = AppTheme::color(AppTheme::kHome);
        const NumberStyle style = AppTheme::numberStyle(colour, c.size, c.spacing);
        EXPECT_EQ(style.font.family(), "JetBrains Mono");
        EXPECT_EQ(style.font.weight(), QFont::Bold);
        // The size is in pixels, not points, and pixelSize is an int, so the cases use whole
        // numbers.
        EXPECT_EQ(style.font.pixelSize(), int(c.size));
        EXPECT_EQ(style.font.letterSpacingType(), QFont::AbsoluteSpacing);
        EXPECT_DOUBLE_EQ(style.font.letterSpacing(), c.spacing);
        EXPECT_EQ(style.color, colour);
        // The face really used, not just the one asked for.
        EXPECT_EQ(QFontInfo(style.font).family(), "JetBrains Mono");
    }
    // With the spacing argument left out, the style falls back to 1.0, not to zero.
    EXPECT_DOUBLE_EQ(AppTheme::numberStyle(Qt::white, 20).font.letterSpacing(), 1.0);
}

TEST(BundledFonts, TextAndNumberFontsComeFromTheApplicationResources)
{
    const QStringList families = loadBundledFonts();
    EXPECT_TRUE(families.contains("Outfit")) << families.join(", ").toStdString();
    EXPECT_TRUE(families.contains("JetBrains Mono")) << families.join(", ").toStdString();
    // QFontInfo names the font that was matched, so a substitute for Outfit would show up here.
    EXPECT_EQ(QFontInfo(AppTheme::textFont(14, QFont::Bold)).family(), "Outfit");
    EXPECT_EQ(QApplication::font().family(), "Outfit");
}

TEST(BundledFonts, SymbolsOutfitLacksComeInColourAndJoinedSequencesStayWhole)
{
    // A walking man joined to the male sign (the turnover dialog's "Marcher") is one glyph of
    // the colour emoji font, and so is the warning sign of "Perte de Balle".
    for (const QString &text : {QStringLiteral("\U0001F6B6\u200D\u2642\uFE0F"), QStringLiteral("\u26A0\uFE0F")}) {
        // The layout does the real shaping and font fallback from the text font, so its glyph runs
        // tell which font ends up drawing each symbol.
        QTextLayout layout(text, AppTheme::textFont(15));
        // Glyph runs exist only for lines created between beginLayout and endLayout; without
        // createLine the list below would stay empty.
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        // Invisible marks (the variation selector) may come from another font; what is drawn
        // is one glyph of the emoji font.
        QStringList drawn;
        for (const QGlyphRun &run : layout.glyphRuns()) {
            for (const quint32 glyph : run.glyphIndexes()) {
                // A glyph with an empty bounding box puts no ink on the screen, so its font does
                // not count.
                if (!run.rawFont().boundingRect(glyph).isEmpty())
                    drawn << run.rawFont().familyName();
            }
        }
        // The family name is added once per drawn glyph, so this one comparison checks both font
        // and count: a sequence split in two would give "Noto Color Emoji, Noto Color Emoji", and
        // nothing drawn would give an empty string.
        EXPECT_EQ(drawn.join(QStringLiteral(", ")).toStdString(), "Noto Color Emoji") << text.toStdString();
    }
}

TEST(MaterialIcons, NamesResolveToTheFontsCodePoints)
{
    EXPECT_EQ(MaterialIcons::glyph("sports_handball"), QString(QChar(0xea33)));
    EXPECT_EQ(MaterialIcons::glyph("10k"), QString(QChar(0xe951))); // "_10k" in the stylesheet
    // An unknown name yields an empty string rather than a substitute glyph.
    EXPECT_TRUE(MaterialIcons::glyph("no_such_icon").isEmpty());

    // Every icon the screens name must exist in the installed font's table.
    const char *const used[] = {
        "sports_handball",
        "gps_off",
        "swap_horiz",
        "shield",
        "flash_on",
        "report_problem",
        "pause_circle",
        "timer",
        "label",
        "circle",
        "screen_rotation",
        "replay_5",
        "anchor",
        "push_pin",
        "gesture",
        "picture_as_pdf",
        "folder",
        "bookmark",
        "bar_chart",
        "insert_chart",
        "touch_app",
        "gps_fixed",
        "settings",
        "info",
        "delete_sweep",
        "home",
        "save",
        "video_library",
        "table_view",
        "flag",
        "person_add",
        "undo",
        "warning",
        "close",
        "play_arrow",
        "pause",
        "file_download",
        "calendar_month",
        "leaderboard",
        "movie_filter",
        "edit_calendar",
        "mic",
        "mic_none",
        "play_circle_outline",
        "delete_outline",
        "videocam_off",
        "edit",
    };
    for (const char *name : used)
        EXPECT_TRUE(MaterialIcons::contains(name)) << name;
}

TEST(MaterialIcons, IconIsDrawnWithTheIconFontInTheGivenColour)
{
    const QColor amber = AppTheme::color(AppTheme::kAmber);
    const QIcon icon = MaterialIcons::icon("sports_handball", amber, 48);
    ASSERT_FALSE(icon.isNull());
    const QImage image = icon.pixmap(48, 48).toImage().convertToFormat(QImage::Format_ARGB32);
    int opaque = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor px = image.pixelColor(x, y);
            // Edge pixels are blended by anti-aliasing, so only fully opaque ones must match the
            // colour exactly.
            if (px.alpha() == 255) {
                ++opaque;
                EXPECT_EQ(px.rgb(), amber.rgb());
            }
        }
    }
    // A player figure covers a fair part of the square; an empty or tofu glyph would not.
    EXPECT_GT(opaque, 48 * 48 / 10);
}

TEST(AppTheme, StyleSheetParsesAndStylesFieldsAndButtons)
{
    // Static because the message handler is a plain function pointer: its lambda can capture
    // nothing, yet may use a static. The list outlives the test, hence the clear before use.
    static QStringList warnings;
    warnings.clear();
    const auto previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &msg) {
        if (type == QtWarningMsg)
            warnings << msg;
    });
    QWidget w;
    w.setStyleSheet(AppTheme::styleSheet()); // parsed again here, with our handler installed
    auto *layout = new QVBoxLayout(&w);
    auto *field = new QLineEdit(&w);
    auto *amber = new QPushButton("Suivant", &w);
    // The properties are set before the widget is first polished, so the style sheet's rules see
    // them; changed later, they would need a repolish.
    amber->setProperty("variant", "filled");
    amber->setProperty("tone", "amber");
    layout->addWidget(field);
    layout->addWidget(amber);
    w.resize(300, 200);
    // Grabbing renders the widget without showing it, and the layout has given the children their
    // geometry by the time it is read below.
    const QImage image = w.grab().toImage();
    // The earlier handler goes back before any check runs, so later messages no longer land in the
    // list.
    qInstallMessageHandler(previous);

    EXPECT_TRUE(warnings.isEmpty()) << warnings.join("\n").toStdString();
    EXPECT_EQ(image.pixelColor(field->geometry().center()).rgb(), AppTheme::color(AppTheme::kField).rgb());
    // Four pixels below the top edge, at mid-width, the sample falls on the button's fill, above
    // its centred caption.
    const QPoint insideAmber = amber->geometry().topLeft() + QPoint(amber->width() / 2, 4);
    EXPECT_EQ(image.pixelColor(insideAmber).rgb(), AppTheme::color(AppTheme::kAmber).rgb());
}

TEST(AppTheme, WhatQtWritesItselfIsFrenchToo)
{
    applyAppTheme();
    QFileDialog files;
    // Qt's own dialog is built from child widgets whose labels can be searched; a native one would
    // not expose its texts this way.
    files.setOption(QFileDialog::DontUseNativeDialog);
    QStringList labels;
    for (const QLabel *label : files.findChildren<QLabel *>())
        labels << label->text();
    // The ampersand marks the keyboard mnemonic and is part of what text() returns.
    EXPECT_TRUE(labels.contains(QStringLiteral("&Nom de fichier :"))) << labels.join(u'|').toStdString();
    QDialogButtonBox buttons(QDialogButtonBox::Cancel | QDialogButtonBox::Open);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Annuler"));
    // A default-constructed QLocale is the application's default locale, the one used wherever
    // code names no other.
    EXPECT_EQ(QLocale().language(), QLocale::French);
}

} // namespace
} // namespace velorix
