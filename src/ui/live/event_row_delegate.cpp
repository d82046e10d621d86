// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/live/event_row_delegate.h"

#include "core/match/event_list_model.h"
#include "ui/live/live_style.h"
#include "ui/theme/material_icons.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace velorix {

using namespace live_style;

namespace {
// Paints the rows of the event list by hand from the model's roles and answers their tooltips. The
// right end of a row holds two columns of fixed width: the replay hint at the edge and, before it,
// the anchor, which exists only while seeking is available. That one flag governs the drawing, the
// room left for text and the tooltip. anchorRect() is the single source of the anchor's place,
// shared with the list's click handling, so the drawn icon and the area that reacts stay the same.
constexpr int kHintWidth = 36;
constexpr int kAnchorWidth = 36;

const QString kAnchorConfirmedTip =
    QStringLiteral("Rep\u00e8re vid\u00e9o confirm\u00e9 \u2014 recaler sur la position actuelle");
const QString kAnchorTip = QStringLiteral("Caler cette action sur la position vid\u00e9o actuelle");
} // namespace

QRect EventRowDelegate::anchorRect(const QRect &row)
{
    // QRect::right() is the last pixel inside: for a row 400 wide starting at 0 it is 399, so the
    // anchor covers 327 to 362 and the hint begins at 363.
    return QRect(row.right() - kHintWidth - kAnchorWidth, row.top(), kAnchorWidth, row.height());
}

void EventRowDelegate::paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The view uses one painter for many rows, so the pen, brush and font set here must not leak
    // into the next.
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
    // Without the anchor its column goes to the text: in a row 400 wide the lines get 300 pixels
    // instead of 264.
    const int trailing = kHintWidth + (m_seekAvailable ? kAnchorWidth : 0);
    const QRect textRect(textLeft, r.top() + 6, r.right() - textLeft - trailing - 4, r.height() - 12);
    const auto drawLine = [&](int line, int role, int pixelSize, QFont::Weight weight, QRgb color) {
        QFont font = option.font;
        font.setPixelSize(pixelSize);
        font.setWeight(weight);
        p->setFont(font);
        p->setPen(argb(color));
        // Each line takes half the text height: in a row of 56 the 44 left between the margins
        // make two lines of 22.
        const QRect rect(textRect.left(), textRect.top() + line * textRect.height() / 2, textRect.width(),
                         textRect.height() / 2);
        // Elided with the metrics of the very font being drawn, since the two lines differ in size
        // and weight.
        p->drawText(rect, Qt::AlignLeft | Qt::AlignVCenter,
                    QFontMetrics(font).elidedText(index.data(role).toString(), Qt::ElideRight, rect.width()));
    };
    drawLine(0, EventListModel::TeamLineRole, 15, QFont::DemiBold, kText);
    drawLine(1, EventListModel::DetailLineRole, 13, QFont::Normal, kMuted);

    if (m_seekAvailable) {
        const bool anchor = index.data(EventListModel::AnchorRole).toBool();
        MaterialIcons::draw(*p, anchorRect(r), anchor ? QStringLiteral("anchor") : QStringLiteral("push_pin"),
                            anchor ? argb(kHomeGreen) : argb(kMuted), 20);
    }
    // Trailing hint: a row can be tapped to review the moment.
    MaterialIcons::draw(*p, QRect(r.right() - kHintWidth, r.top(), kHintWidth - 8, r.height()),
                        QStringLiteral("replay_5"), argb(kMuted), 18);

    p->setPen(QColor(255, 255, 255, 18));
    // Starts under the text, not under the disc.
    p->drawLine(textLeft, r.bottom(), r.right(), r.bottom());
    p->restore();
}

bool EventRowDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                                 const QModelIndex &index)
{
    if (m_seekAvailable && index.isValid() && anchorRect(option.rect).contains(event->pos())) {
        QToolTip::showText(event->globalPos(),
                           index.data(EventListModel::AnchorRole).toBool() ? kAnchorConfirmedTip : kAnchorTip, view);
        return true;
    }
    // Outside the anchor a tip still open from it is taken down; the event counts as handled
    // either way.
    QToolTip::hideText();
    return true;
}

QSize EventRowDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    // Fixed height, so a row does not depend on its text, which is elided and never wrapped.
    return {option.rect.width(), 56};
}

} // namespace velorix
