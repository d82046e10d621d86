// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStyledItemDelegate>

namespace velorix {

// Paints one row of the event list: icon disc, team/player line, time/label line, and at the end
// the anchor button (only while the video can be sought) and the replay hint.
class EventRowDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

    void setSeekAvailable(bool available) { m_seekAvailable = available; }
    bool seekAvailable() const { return m_seekAvailable; }
    // Where the anchor button of a row drawn in `row` lies.
    static QRect anchorRect(const QRect &row);

private:
    bool m_seekAvailable = false;
};

} // namespace velorix
