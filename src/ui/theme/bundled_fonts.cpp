// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/theme/bundled_fonts.h"

#include <QDebug>
#include <QFontDatabase>

// Q_INIT_RESOURCE must be used outside any namespace. Without it the linker drops the
// resources of this static library, since nothing else refers to them: Outfit from the tree,
// and the fonts the build copied from Debian's packages.
static void initVelorixResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(velorix);
        Q_INIT_RESOURCE(packaged_fonts);
        return true;
    }();
    Q_UNUSED(done);
}

namespace velorix {

namespace {

const char *const kResourceFonts[] = {
    ":/fonts/Outfit_400Regular.ttf", ":/fonts/Outfit_500Medium.ttf",      ":/fonts/Outfit_600SemiBold.ttf",
    ":/fonts/Outfit_700Bold.ttf",    ":/fonts/JetBrainsMono-Regular.ttf", ":/fonts/JetBrainsMono-Bold.ttf",
};

} // namespace

QStringList loadBundledFonts()
{
    static QStringList loaded;
    static bool done = false;
    if (done)
        return loaded;
    done = true;

    initVelorixResources();
    for (const char *path : kResourceFonts) {
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(path));
        if (id < 0) {
            qWarning().noquote() << "Police manquante dans le programme :" << QString::fromLatin1(path).mid(8);
            continue;
        }
        for (const QString &family : QFontDatabase::applicationFontFamilies(id)) {
            if (!loaded.contains(family))
                loaded << family;
        }
    }
    return loaded;
}

QString iconFontPath()
{
    initVelorixResources();
    return QStringLiteral(":/fonts/MaterialIcons-Regular.ttf");
}

} // namespace velorix
