#include "ui/theme/material_icons.h"

#include "material_icons_table.h"

#include <QDebug>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <iterator>

namespace velorix {

namespace {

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

QFont MaterialIcons::font(int pixelSize)
{
    QFont f(QStringLiteral("Material Icons"));
    f.setPixelSize(pixelSize);
    f.setStyleStrategy(QFont::NoFontMerging); // a missing glyph must not pull in another font's letter
    return f;
}

QPixmap MaterialIcons::pixmap(const QString &name, const QColor &color, int size)
{
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    QPixmap pm(QSize(size, size) * ratio);
    pm.setDevicePixelRatio(ratio);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(font(size));
    p.setPen(color);
    p.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, glyph(name));
    return pm;
}

QIcon MaterialIcons::icon(const QString &name, const QColor &color, int size)
{
    return QIcon(pixmap(name, color, size));
}

} // namespace velorix
