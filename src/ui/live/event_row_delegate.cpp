#include "ui/live/event_row_delegate.h"

#include "core/match/event_list_model.h"
#include "ui/live/live_style.h"
#include "ui/theme/material_icons.h"

#include <QPainter>

namespace velorix {

using namespace live_style;

void EventRowDelegate::paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    const QRect r = option.rect;
    if (option.state & QStyle::State_MouseOver)
        p->fillRect(r, QColor(255, 255, 255, 10));

    const QColor color = argb(index.data(EventListModel::ColorRole).toUInt());
    // Leading disc: the event colour at 20 % under the icon in that colour.
    const QRect disc(r.left() + 12, r.center().y() - 17, 34, 34);
    QColor tint = color;
    tint.setAlphaF(0.2);
    p->setPen(Qt::NoPen);
    p->setBrush(tint);
    p->drawEllipse(disc);
    MaterialIcons::draw(*p, disc, index.data(EventListModel::IconRole).toString(), color, 20);

    // Two text lines.
    const int textLeft = disc.right() + 14;
    const QRect textRect(textLeft, r.top() + 6, r.right() - textLeft - 40, r.height() - 12);
    const auto drawLine = [&](int line, int role, int pixelSize, QFont::Weight weight, QRgb color) {
        QFont font = option.font;
        font.setPixelSize(pixelSize);
        font.setWeight(weight);
        p->setFont(font);
        p->setPen(argb(color));
        const QRect rect(textRect.left(), textRect.top() + line * textRect.height() / 2, textRect.width(),
                         textRect.height() / 2);
        p->drawText(rect, Qt::AlignLeft | Qt::AlignVCenter,
                    QFontMetrics(font).elidedText(index.data(role).toString(), Qt::ElideRight, rect.width()));
    };
    drawLine(0, EventListModel::TeamLineRole, 15, QFont::DemiBold, kText);
    drawLine(1, EventListModel::DetailLineRole, 13, QFont::Normal, kMuted);

    // Trailing hint: a row can be tapped to review the moment.
    MaterialIcons::draw(*p, QRect(r.right() - 36, r.top(), 28, r.height()), QStringLiteral("replay_5"), argb(kMuted),
                        18);

    p->setPen(QColor(255, 255, 255, 18));
    p->drawLine(textLeft, r.bottom(), r.right(), r.bottom());
    p->restore();
}

QSize EventRowDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    return {option.rect.width(), 56};
}

} // namespace velorix
