// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QRectF>
#include <QString>

class QPainter;

namespace velorix {

// Material Icons glyphs by their Material names ("sports_handball", "gps_off"…). The table
// of names comes from the Debian stylesheet of the font, read when the build is configured.
class MaterialIcons final {
public:
    MaterialIcons() = delete;

    // The glyph as a one-character string; empty (and logged) for an unknown name.
    static QString glyph(const QString &name);
    static bool contains(const QString &name);

    // Draws the glyph in `color`, `pixelSize` pixels high, centred in `rect`. Drawn from the
    // font file itself: by family name the system could hand out another copy of the font
    // (Debian's WOFF2 one, slow to open).
    static void draw(QPainter &painter, const QRectF &rect, const QString &name, const QColor &color, int pixelSize);

    // The glyph drawn in `color` on a transparent square of `size` logical pixels, at the
    // application's device pixel ratio.
    static QPixmap pixmap(const QString &name, const QColor &color, int size);
    static QIcon icon(const QString &name, const QColor &color, int size);
};

} // namespace velorix
