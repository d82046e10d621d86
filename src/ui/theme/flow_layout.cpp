// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/theme/flow_layout.h"

#include <QWidget>

namespace velorix {

// Wraps items into rows with one routine, doLayout, which either places them or, with testOnly,
// just works out the height for a width. Both passes measure items by sizeHint, so the height
// announced matches the rows placed. The layout owns the items in m_items until takeAt hands one
// over.
FlowLayout::FlowLayout(QWidget *parent, int spacing) : QLayout(parent), m_spacing(spacing)
{
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout()
{
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void FlowLayout::addItem(QLayoutItem *item)
{
    m_items.append(item);
}

QLayoutItem *FlowLayout::takeAt(int index)
{
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

void FlowLayout::clear()
{
    while (QLayoutItem *item = takeAt(0)) {
        // The widget goes first, as it is reached through the item; deleting the item alone would
        // leave the widget alive.
        delete item->widget();
        delete item;
    }
}

void FlowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    doLayout(rect, false);
}

QSize FlowLayout::minimumSize() const
{
    QSize size;
    // Rows can wrap down to a single item, so the largest item sets the minimum, not the sum.
    for (const QLayoutItem *item : m_items)
        size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

int FlowLayout::doLayout(const QRect &rect, bool testOnly) const
{
    const QMargins m = contentsMargins();
    const QRect area = rect.adjusted(m.left(), m.top(), -m.right(), -m.bottom());
    int y = area.y();
    // Rows are filled left to right, then placed (shifted to the middle when centred).
    for (qsizetype first = 0; first < m_items.size();) {
        qsizetype end = first;
        int width = 0;
        int lineHeight = 0;
        while (end < m_items.size()) {
            const QSize hint = m_items[end]->sizeHint();
            const int next = width + (end > first ? m_spacing : 0) + hint.width();
            // A row accepts its first item even when it is too wide, otherwise the outer loop
            // would never advance. With width 100 and spacing 6, items of 40, 40 and 30 reach 40,
            // 86, then 122, so the third starts a new row.
            if (end > first && next > area.width())
                break;
            width = next;
            lineHeight = qMax(lineHeight, hint.height());
            ++end;
        }
        if (!testOnly) {
            int x = area.x() + (m_centred ? qMax(0, (area.width() - width) / 2) : 0);
            for (qsizetype i = first; i < end; ++i) {
                const QSize hint = m_items[i]->sizeHint();
                m_items[i]->setGeometry(QRect(QPoint(x, y), hint));
                x += hint.width() + m_spacing;
            }
        }
        y += lineHeight + (end < m_items.size() ? m_spacing : 0);
        first = end;
    }
    return y - rect.y() + m.bottom();
}

} // namespace velorix
