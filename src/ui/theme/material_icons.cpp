// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/theme/material_icons.h"

#include "material_icons_table.h"
#include "ui/theme/bundled_fonts.h"

#include <QDebug>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QRawFont>
#include <iterator>
#include <utility>

namespace velorix {

namespace {

// Turns icon names into drawings: the table gives a code point, and the font file behind
// iconFontPath() gives its glyph and metrics. The pixmap and icon methods both go through draw,
// which paints nothing when the font cannot be loaded, the name is unknown or the font lacks the
// glyph. The table and the base font are built once, on first use.
const QHash<QString, char16_t> &table()
{
    static const QHash<QString, char16_t> byName = [] {
        QHash<QString, char16_t> h;
        h.reserve(int(std::size(material_icons_table::kEntries)));
        for (const auto &e : material_icons_table::kEntries)
            h.insert(QString::fromLatin1(e.name), e.codePoint);
        return h;
    }();
    return byName;
}

} // namespace

QString MaterialIcons::glyph(const QString &name)
{
    const auto it = table().constFind(name);
    if (it == table().cend()) {
        qDebug().noquote() << "Icône inconnue :" << name;
        return {};
    }
    return QString(QChar(*it));
}

bool MaterialIcons::contains(const QString &name)
{
    return table().contains(name);
}

void MaterialIcons::draw(QPainter &painter, const QRectF &rect, const QString &name, const QColor &color, int pixelSize)
{
    // The size of 1 is never drawn: each call sets its own size on a copy, which leaves this
    // shared font unchanged.
    static const QRawFont base(iconFontPath(), 1);
    if (!base.isValid()) {
        static bool logged = false;
        // Drawing can happen at every repaint, so the warning is given only the first time.
        if (!std::exchange(logged, true))
            qWarning().noquote() << "Police des icônes manquante dans le programme : MaterialIcons-Regular.ttf, "
                                    "aucune icône ne sera dessinée";
        return;
    }
    const QString text = glyph(name);
    if (text.isEmpty())
        return;
    QRawFont font = base;
    font.setPixelSize(pixelSize);
    const QList<quint32> glyphs = font.glyphIndexesForString(text);
    // Index 0 is the font's missing-glyph shape, which would show as a box.
    if (glyphs.isEmpty() || glyphs.front() == 0)
        return;
    // With the centre at (20, 20), an advance of 24, ascent 22 and descent 2, the baseline starts
    // at (8, 30).
    const QList<QPointF> advances = font.advancesForGlyphIndexes(glyphs);
    // Centred as a line of text would be: across by its advance, down by ascent and descent.
    const QPointF baseline(rect.center().x() - advances.front().x() / 2,
                           rect.center().y() + (font.ascent() - font.descent()) / 2);
    QGlyphRun run;
    run.setRawFont(font);
    run.setGlyphIndexes(glyphs);
    run.setPositions({QPointF(0, 0)});
    painter.save();
    painter.setPen(color);
    painter.drawGlyphRun(baseline, run);
    painter.restore();
}

QPixmap MaterialIcons::pixmap(const QString &name, const QColor &color, int size)
{
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    // At ratio 2, a size of 24 allocates 48 by 48 device pixels; setting the ratio on the pixmap
    // lets the drawing below stay in logical units.
    QPixmap pm(QSize(size, size) * ratio);
    pm.setDevicePixelRatio(ratio);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::TextAntialiasing);
    draw(p, QRectF(0, 0, size, size), name, color, size);
    return pm;
}

QIcon MaterialIcons::icon(const QString &name, const QColor &color, int size)
{
    return QIcon(pixmap(name, color, size));
}

} // namespace velorix
