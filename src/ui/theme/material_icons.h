#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace velorix {

// Material Icons glyphs by their Material names ("sports_handball", "gps_off"…). The table
// of names comes from the Debian stylesheet of the font, read when the build is configured.
class MaterialIcons final {
public:
    MaterialIcons() = delete;

    // The glyph as a one-character string; empty (and logged) for an unknown name.
    static QString glyph(const QString &name);
    static bool contains(const QString &name);

    static QFont font(int pixelSize);

    // The glyph drawn in `color` on a transparent square of `size` logical pixels, at the
    // application's device pixel ratio.
    static QPixmap pixmap(const QString &name, const QColor &color, int size);
    static QIcon icon(const QString &name, const QColor &color, int size);
};

} // namespace velorix
