// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The pieces the statistics screens share: rows of filter chips, the summary box, the per-zone
// table and the small texts under a picture.
#include "core/stats/zone_table_row.h"

#include <QFrame>
#include <QList>
#include <QStringList>
#include <QWidget>
#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace velorix {

class FlowLayout;

// A titled row of chips of which one is selected: filled blue with white text.
class ChipRow final : public QWidget {
    Q_OBJECT
public:
    explicit ChipRow(const QString &title, QWidget *parent = nullptr);

    // Replaces the chips; `selected` is the index of the chosen one.
    void setChips(const QStringList &labels, int selected);
    // "Tous" (no number chosen, index 0), then "#n" for each number.
    void setNumberChips(const QList<int> &numbers, std::optional<int> selected);
    QList<QPushButton *> chips() const { return m_chips; }

signals:
    void chosen(int index);

private:
    QWidget *m_host;
    FlowLayout *m_flow;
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
    // The rows shown, in order.
    QList<QFrame *> rows() const { return m_rowFrames; }

private:
    QFrame *m_card;
    QVBoxLayout *m_rows;
    QList<QFrame *> m_rowFrames;
};

namespace stats_style {

// The amber, small, spaced capitals above each group of the screens.
QLabel *sectionTitle(const QString &text);
// A muted, centred line of small text (captions and notes under the pictures).
QLabel *caption(const QString &objectName);
// The rules of the statistics screens' own widgets; set once on each screen or dialog.
QString screenStyleSheet();

} // namespace stats_style

} // namespace velorix
