#pragma once

#include <QStyledItemDelegate>

namespace velorix {

// Paints one row of the event list: icon disc, team/player line, time/label line, hint icon.
class EventRowDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

} // namespace velorix
