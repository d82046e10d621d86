#include "ui/theme/bundled_fonts.h"

#include <QDebug>
#include <QFontDatabase>

// Q_INIT_RESOURCE must be used outside any namespace. Without it the linker drops the
// resources of this static library, since nothing else refers to them.
static void initVelorixResources()
{
    Q_INIT_RESOURCE(velorix);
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
    auto add = [](const QString &path) {
        const int id = QFontDatabase::addApplicationFont(path);
        if (id < 0) {
            qDebug().noquote() << "Police introuvable ou illisible :" << path;
            return;
        }
        for (const QString &family : QFontDatabase::applicationFontFamilies(id)) {
            if (!loaded.contains(family))
                loaded << family;
        }
    };
    for (const char *path : kResourceFonts)
        add(QString::fromLatin1(path));
    return loaded;
}

} // namespace velorix
