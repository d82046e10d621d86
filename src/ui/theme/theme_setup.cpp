// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/theme/theme_setup.h"

#include "ui/theme/app_theme.h"
#include "ui/theme/bundled_fonts.h"
#include "ui/theme/material_icons.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTranslator>

namespace velorix {
namespace {

// The few images the style sheet needs, drawn from the icon font in the theme's colours
// into a folder that lives as long as the application, and found through "theme:".
void writeStyleSheetImages()
{
    static QTemporaryDir dir;
    if (!dir.isValid()) {
        qDebug().noquote() << "Dossier temporaire indisponible pour les images du thème :" << dir.errorString();
        return;
    }
    struct Image {
        const char *file;
        const char *icon;
        QRgb color;
    };
    const Image images[] = {
        {"expand_more.png", "expand_more", AppTheme::kMuted},
        {"check.png", "check", AppTheme::kText},
    };
    for (const Image &image : images) {
        const QString path = dir.filePath(QString::fromLatin1(image.file));
        if (!MaterialIcons::pixmap(QString::fromLatin1(image.icon), AppTheme::color(image.color), 40).save(path))
            qDebug().noquote() << "Image du thème non écrite :" << path;
    }
    QDir::setSearchPaths(QStringLiteral("theme"), {dir.path()});
}

} // namespace

void applyFrenchLocale()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    const QLocale french(QLocale::French, QLocale::France);
    QLocale::setDefault(french);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // qtbase: the file dialogs and standard buttons; qtmultimedia: the media errors it words.
    for (const char *catalogue : {"qtbase", "qtmultimedia"}) {
        auto *translator = new QTranslator(qApp);
        if (translator->load(french, QString::fromLatin1(catalogue), QStringLiteral("_"), folder)) {
            QCoreApplication::installTranslator(translator);
        } else {
            qDebug().noquote() << "Traduction française de Qt introuvable :" << catalogue << "dans" << folder;
            delete translator;
        }
    }
}

void applyAppTheme()
{
    const QString sheet = AppTheme::styleSheet();
    if (qApp->styleSheet() == sheet)
        return; // re-applying would re-polish every widget for nothing
    applyFrenchLocale();
    loadBundledFonts(); // the images below and the application font need them
    // Fusion draws what the sheet leaves alone the same way on every desktop.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(AppTheme::palette());
    QApplication::setFont(AppTheme::textFont(14));
    writeStyleSheetImages();
    qApp->setStyleSheet(sheet);
}

} // namespace velorix
