// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/stats/stats_widgets.h"

#include "ui/theme/app_theme.h"
#include "ui/theme/flow_layout.h"
#include "ui/theme/plain_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velorix {

// ---------------------------------------------------------------------------------------------

ChipRow::ChipRow(const QString &title, QWidget *parent) : QWidget(parent)
{
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(8);
    v->addWidget(stats_style::sectionTitle(title));
    m_host = new QWidget;
    m_flow = new FlowLayout(m_host, 8);
    v->addWidget(m_host);
}

// The labels go on to setChips with "Tous" in front, so an index carried by chosen is one ahead of
// its place in numbers. With numbers 4, 7 and 11, chosen(0) means no number and chosen(2) means 7,
// which is numbers[1].
void ChipRow::setNumberChips(const QList<int> &numbers, std::optional<int> selected)
{
    QStringList labels{QStringLiteral("Tous")};
    for (const int n : numbers)
        labels.append(QStringLiteral("#%1").arg(n));
    // indexOf gives -1 for a number that is not in the list, and adding 1 turns that into 0, so a
    // selection that has disappeared falls back to "Tous". With 4, 7 and 11, selecting 7 gives 1 +
    // 1 = 2, the chip "#7".
    setChips(labels, selected ? int(numbers.indexOf(*selected)) + 1 : 0);
}

// Unchanged labels keep their buttons and only the check mark moves; other labels rebuild the row.
// An index outside the list leaves every chip unchecked.
void ChipRow::setChips(const QStringList &labels, int selected)
{
    if (labels == m_labels) {
        // setChecked does not emit clicked, so a selection made from code never comes back to the
        // caller as chosen.
        for (qsizetype i = 0; i < m_chips.size(); ++i)
            m_chips[i]->setChecked(i == selected);
        return;
    }
    // Later: the chip that was just clicked may be the one being replaced.
    for (QPushButton *chip : std::as_const(m_chips)) {
        // The old chips stay alive until the event loop deletes them, so they leave the layout and
        // are hidden now, or they would show beside the new ones.
        m_flow->removeWidget(chip);
        chip->hide();
        chip->deleteLater();
    }
    m_chips.clear();
    // The caller's own strings are kept, not the button texts, because the next call compares its
    // labels with these.
    m_labels = labels;
    for (int i = 0; i < labels.size(); ++i) {
        auto *chip = new QPushButton(plainButtonText(labels.at(i)), m_host);
        chip->setObjectName(QStringLiteral("chip"));
        chip->setCheckable(true);
        chip->setChecked(i == selected);
        chip->setCursor(Qt::PointingHandCursor);
        // Choosing the selected chip again changes nothing: it stays selected.
        connect(chip, &QPushButton::clicked, this, [this, chip, i] {
            // A checkable button toggles before it emits clicked, so clicking the selected chip
            // has just unchecked it. The chip selected before stays checked until setChips is
            // called with the new index.
            chip->setChecked(true);
            emit chosen(i);
        });
        m_flow->addWidget(chip);
        m_chips.append(chip);
    }
    m_host->updateGeometry();
}

// ---------------------------------------------------------------------------------------------

SummaryBox::SummaryBox(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("summaryBox"));
    setProperty("card", true);
    auto *h = new QHBoxLayout(this);
    h->setContentsMargins(16, 14, 16, 14);
    m_label = new PlainLabel;
    // The object names tie the labels to the rules in screenStyleSheet(); a name changed on one
    // side only loses its styling without an error.
    m_label->setObjectName(QStringLiteral("summaryLabel"));
    m_value = new PlainLabel;
    m_value->setObjectName(QStringLiteral("summaryValue"));
    m_value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    h->addWidget(m_label);
    h->addStretch(1);
    h->addWidget(m_value);
}

void SummaryBox::setTexts(const QString &label, const QString &value)
{
    m_label->setText(label);
    m_value->setText(value);
}

// ---------------------------------------------------------------------------------------------

ZoneTable::ZoneTable(const QString &title, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("zoneTable"));
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(8);
    v->addWidget(stats_style::sectionTitle(title));
    m_card = new QFrame;
    m_card->setProperty("card", true);
    m_rows = new QVBoxLayout(m_card);
    m_rows->setContentsMargins(16, 6, 16, 6);
    m_rows->setSpacing(0);
    v->addWidget(m_card);
}

// The old rows are deleted at once, so pointers obtained from rows() before this call must not be
// used after it.
void ZoneTable::setRows(const QList<ZoneTableRow> &rows)
{
    while (QLayoutItem *item = m_rows->takeAt(0)) {
        // takeAt hands over the layout item only; the row widget still belongs to the card and has
        // to be deleted separately.
        delete item->widget();
        delete item;
    }
    m_rowFrames.clear();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        auto *row = new QFrame;
        row->setObjectName(QStringLiteral("zoneRow"));
        row->setProperty("zone", rows[i].zone);
        // The style sheet draws a separator under rows where this is false: with three rows, under
        // the first two.
        row->setProperty("last", i + 1 == rows.size());
        auto *h = new QHBoxLayout(row);
        h->setContentsMargins(0, 10, 0, 10);
        auto *name = new PlainLabel(rows[i].zone);
        name->setObjectName(QStringLiteral("zoneName"));
        auto *value = new PlainLabel(rows[i].value);
        value->setObjectName(QStringLiteral("zoneValue"));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The shared rule for zoneValue sets size and weight but no colour, which differs from row
        // to row.
        value->setStyleSheet(QStringLiteral("color: %1;").arg(AppTheme::css(rows[i].color)));
        h->addWidget(name);
        h->addStretch(1);
        h->addWidget(value);
        m_rows->addWidget(row);
        m_rowFrames.append(row);
    }
}

// ---------------------------------------------------------------------------------------------

namespace stats_style {

QLabel *sectionTitle(const QString &text)
{
    auto *l = new PlainLabel(text);
    l->setObjectName(QStringLiteral("statsSection"));
    return l;
}

QLabel *caption(const QString &objectName)
{
    auto *l = new PlainLabel;
    l->setObjectName(objectName);
    // The shared caption rule matches this property, which leaves the object name free for the
    // caller.
    l->setProperty("statsCaption", true);
    l->setAlignment(Qt::AlignHCenter);
    l->setWordWrap(true);
    return l;
}

QString screenStyleSheet()
{
    using T = AppTheme;
    // The colours are numbered by their order in arg(): %1 amber, %2 field, %3 text, %4 muted, %5
    // primary, %6 white. A colour inserted in the middle shifts the later numbers.
    return QStringLiteral("QLabel#statsSection { color: %1; font-size: 12px; font-weight: 700; letter-spacing: 1.5px; }"
                          "QPushButton#chip { background: %2; color: %3; border: 1px solid %2; border-radius: 16px;"
                          " padding: 6px 14px; font-weight: 500; }"
                          "QPushButton#chip:hover { border-color: %4; }"
                          "QPushButton#chip:checked { background: %5; color: %6; border-color: %5; font-weight: 700; }"
                          "QLabel[statsCaption=\"true\"] { color: %4; font-size: 12px; }"
                          "QLabel#summaryLabel { color: %3; font-size: 15px; font-weight: 600; }"
                          "QLabel#summaryValue { color: %1; font-size: 15px; font-weight: 700; }"
                          "QFrame#zoneRow[last=\"false\"] { border-bottom: 1px solid %2; }"
                          "QLabel#zoneName { color: %3; font-size: 14px; }"
                          "QLabel#zoneValue { font-size: 14px; font-weight: 700; }"
                          "QLabel#mapLegend { color: %3; font-size: 13px; }"
                          "QLabel#noGoalkeeper { color: %4; font-size: 14px; }")
        .arg(T::css(T::kAmber), T::css(T::kField), T::css(T::kText), T::css(T::kMuted), T::css(T::kPrimary),
             T::css(T::kWhite));
}

} // namespace stats_style

} // namespace velorix
