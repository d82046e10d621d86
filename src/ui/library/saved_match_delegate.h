// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QStyledItemDelegate>

namespace velorix {

// Paints one card of "Mes matchs" from a row of SavedMatchesModel: the label (when there is
// one), the two teams either side of the score, then the date, the number of actions and the
// video mark. A text wider than its place ends with "…"; the whole text is its tooltip.
class SavedMatchDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit SavedMatchDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

    // The row drawn pressed (-1: none).
    void setPressedRow(int row) { m_pressedRow = row; }
    int pressedRow() const { return m_pressedRow; }

    // One text of a card as drawn in a row of `rowRect`: where, and what fits there.
    struct Text {
        QRect rect;
        QString full;
        QString shown; // `full`, or its start ending with "…"
    };
    struct CardTexts {
        Text label; // empty rect when the card has no label
        Text home;
        Text away;
        Text score;
        Text date;
        Text actions;
    };
    CardTexts textsOf(const QRect &rowRect, const QModelIndex &index) const;

    // The card inside a row: the row less the gap below it.
    static QRect cardRect(const QRect &rowRect);
    static constexpr int kGap = 12; // between two cards

private:
    QFont m_labelFont;
    QFont m_teamFont;
    QFont m_scoreFont;
    QFont m_metaFont;
    int m_labelHeight;
    int m_teamsHeight;
    int m_pressedRow = -1;
};

} // namespace velorix
