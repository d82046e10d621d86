#pragma once

// The pieces the map screens share: rows of filter chips, the summary box, the per-zone
// table and the small texts under a picture.
#include "core/stats/zone_table_row.h"

#include <QFrame>
#include <QLayout>
#include <QList>
#include <QStringList>
#include <QWidget>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace velorix {

// Lays its items out left to right, wrapping to a new line when the width runs out.
class ChipFlowLayout final : public QLayout {
public:
    explicit ChipFlowLayout(QWidget *parent, int spacing = 8);
    ~ChipFlowLayout() override;

    void addItem(QLayoutItem *item) override;
    int count() const override { return int(m_items.size()); }
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return arrange(QRect(0, 0, width, 0), false); }
    QSize sizeHint() const override { return minimumSize(); }
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;

private:
    int arrange(const QRect &rect, bool apply) const;

    QList<QLayoutItem *> m_items;
    int m_spacing;
};

// A titled row of chips of which one is selected: filled blue with white text.
class ChipRow final : public QWidget {
    Q_OBJECT
public:
    explicit ChipRow(const QString &title, QWidget *parent = nullptr);

    // Replaces the chips; `selected` is the index of the chosen one.
    void setChips(const QStringList &labels, int selected);
    QList<QPushButton *> chips() const { return m_chips; }

signals:
    void chosen(int index);

private:
    QWidget *m_host;
    ChipFlowLayout *m_flow;
    QList<QPushButton *> m_chips;
    QStringList m_labels;
};

// A card with a label on the left and the selection's figures on the right.
class SummaryBox final : public QFrame {
    Q_OBJECT
public:
    explicit SummaryBox(QWidget *parent = nullptr);
    void setTexts(const QString &label, const QString &value);

private:
    QLabel *m_label;
    QLabel *m_value;
};

// A titled card of rows: the zone on the left, its figures on the right in the row's colour.
class ZoneTable final : public QWidget {
    Q_OBJECT
public:
    explicit ZoneTable(const QString &title, QWidget *parent = nullptr);
    void setRows(const QList<ZoneTableRow> &rows);

private:
    QFrame *m_card;
    QVBoxLayout *m_rows;
};

namespace stats_style {

// The amber, small, spaced capitals above each group of the screens.
QLabel *sectionTitle(const QString &text);
// A muted, centred line of small text (captions and notes under the pictures).
QLabel *caption(const QString &objectName);
// The rules of the map screens' own widgets; set once on each screen.
QString screenStyleSheet();

} // namespace stats_style

} // namespace velorix
