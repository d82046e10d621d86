// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/analysis/analysis_chips.h"

#include "ui/theme/app_theme.h"
#include "ui/theme/flow_layout.h"
#include "ui/theme/material_icons.h"
#include "ui/theme/plain_text.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QToolButton>

namespace velorix {

namespace {
// Draws the filter chips and lays them out in captioned rows, with optional rename pencils. The
// owner passes the complete state of a row to setRow(), which either rebuilds the widgets or only
// refreshes them, and gets back the signals chosen and pencilPressed. A click does not change a
// chip's look by itself: the selection shown is the one last given through setRow(). The list of
// texts decides whether widgets survive, so pointers to chips and pencils must not be kept across
// a call to setRow().
constexpr int kChipHeight = 32;
constexpr int kChipPadding = 14;
constexpr int kCaptionWidth = 64;
// Long names stay on one chip without pushing the row wider than the screen.
constexpr int kMaxChipTextWidth = 220;

QFont chipFont(bool selected)
{
    return AppTheme::textFont(13, selected ? QFont::Bold : QFont::Normal);
}
} // namespace

FilterChip::FilterChip(QWidget *parent) : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    // Focus comes by tabbing and not by clicking, so a tap does not leave the focus ring on the
    // chip.
    setFocusPolicy(Qt::TabFocus);
}

void FilterChip::setChip(const AnalysisChip &chip)
{
    // Compared before m_chip is overwritten. The size hint depends on the text alone, so a change
    // of colour or selection needs a repaint but no new layout.
    const bool resized = chip.text != m_chip.text;
    m_chip = chip;
    setAccessibleName(chip.text);
    if (resized)
        updateGeometry();
    update();
}

QSize FilterChip::sizeHint() const
{
    // Measured in bold whether chosen or not: a chip keeps its width when it is chosen, so the
    // row does not shift under the finger. A pixel more than the text: advances are fractional.
    const int text = std::min(QFontMetrics(chipFont(true)).horizontalAdvance(m_chip.text) + 2, kMaxChipTextWidth);
    // A 100 px text gives 102 + 28 = 130 px; a 400 px text is held to 220 + 28 = 248 px and
    // paintEvent() shortens it with an ellipsis.
    return {text + 2 * kChipPadding, kChipHeight};
}

void FilterChip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the 1 px outline on pixel centres, which keeps it sharp and inside
    // the widget.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (m_chip.selected) {
        p.setPen(Qt::NoPen);
        p.setBrush(AppTheme::color(m_chip.color));
    } else {
        p.setPen(QPen(QColor(255, 255, 255, 30), 1));
        p.setBrush(AppTheme::color(AppTheme::kField));
    }
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    if (hasFocus()) {
        p.setPen(QPen(AppTheme::color(AppTheme::kText), 1.5));
        p.setBrush(Qt::NoBrush);
        // Inset by one pixel with the radius reduced by one, so the ring runs parallel to the
        // chip's edge.
        p.drawRoundedRect(r.adjusted(1, 1, -1, -1), r.height() / 2 - 1, r.height() / 2 - 1);
    }
    const QFont font = chipFont(m_chip.selected);
    p.setFont(font);
    p.setPen(m_chip.selected ? QColor(Qt::white) : AppTheme::color(AppTheme::kMuted));
    const QRect textRect = rect().adjusted(kChipPadding, 0, -kChipPadding, 0);
    p.drawText(textRect, Qt::AlignCenter, QFontMetrics(font).elidedText(m_chip.text, Qt::ElideRight, textRect.width()));
}

ChipRowWidget::ChipRowWidget(bool withPencils, QWidget *parent) : QWidget(parent), m_withPencils(withPencils)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    m_caption = new PlainLabel;
    m_caption->setFixedWidth(kCaptionWidth);
    m_caption->setFont(AppTheme::textFont(12));
    m_caption->setStyleSheet(QStringLiteral("color: %1;").arg(AppTheme::css(AppTheme::kMuted)));
    m_caption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_caption->setContentsMargins(0, 8, 0, 0);
    // Aligned to the top, so the caption stays beside the first line when the chips wrap onto
    // more.
    row->addWidget(m_caption, 0, Qt::AlignTop);
    auto *flowHolder = new QWidget;
    m_flow = new FlowLayout(flowHolder, 6);
    m_flow->setContentsMargins(0, 0, 0, 0);
    row->addWidget(flowHolder, 1);
}

void ChipRowWidget::setRow(const QString &caption, const QList<AnalysisChip> &chips)
{
    m_caption->setText(caption);
    m_caption->setVisible(!caption.isEmpty());
    // Texts are compared in order, so the same chips in another order count as a change. With
    // different sizes the loop does not start, which keeps the index within m_chips.
    bool sameTexts = chips.size() == m_chips.size();
    for (qsizetype i = 0; sameTexts && i < chips.size(); ++i)
        sameTexts = chips[i].text == m_chips[i]->chip().text;
    if (!sameTexts) {
        // Later: the chip or pencil being pressed may be one of those replaced.
        while (QLayoutItem *item = m_flow->takeAt(0)) {
            if (QWidget *w = item->widget()) {
                // Until the event loop deletes it, the old widget is still a child here and would
                // show among the new ones.
                w->hide();
                w->deleteLater();
            }
            // takeAt() hands the item over to the caller; deleting it does not delete the widget
            // it wraps.
            delete item;
        }
        // Emptied at once, so that chip() and pencil() cannot return a widget awaiting deletion.
        m_chips.clear();
        m_pencils.clear();
        for (const AnalysisChip &c : chips) {
            auto *chip = new FilterChip;
            chip->setChip(c); // sized by its text before the layout first asks
            // The value is read at the time of the click, because setRow() can give a kept chip a
            // new value.
            connect(chip, &FilterChip::clicked, this, [this, chip] { emit chosen(chip->chip().value); });
            m_flow->addWidget(chip);
            m_chips.append(chip);
            // Chips without a valid value get no pencil, so positions in m_pencils need not match
            // those in m_chips; pencil() searches by the chipText property instead.
            if (m_withPencils && c.value.isValid()) {
                auto *pencil = new QToolButton;
                pencil->setObjectName(QStringLiteral("chipPencil"));
                pencil->setAutoRaise(true);
                pencil->setCursor(Qt::PointingHandCursor);
                pencil->setIcon(MaterialIcons::icon(QStringLiteral("edit"), AppTheme::color(AppTheme::kMuted), 16));
                pencil->setIconSize(QSize(16, 16));
                pencil->setFixedSize(26, kChipHeight);
                pencil->setToolTip(plainToolTip(QStringLiteral("Renommer \u00ab %1 \u00bb").arg(c.text)));
                pencil->setProperty("chipText", c.text);
                const QString text = c.text;
                connect(pencil, &QToolButton::clicked, this, [this, text] { emit pencilPressed(text); });
                m_flow->addWidget(pencil);
                m_pencils.append(pencil);
            }
        }
    }
    // Brings kept chips up to date. Both lists have the same length here, whichever way was taken
    // above.
    for (qsizetype i = 0; i < chips.size(); ++i)
        m_chips[i]->setChip(chips[i]);
}

// The first match wins if two chips share a text; null if there is none.
FilterChip *ChipRowWidget::chip(const QString &text) const
{
    for (FilterChip *c : m_chips) {
        if (c->chip().text == text)
            return c;
    }
    return nullptr;
}

QAbstractButton *ChipRowWidget::pencil(const QString &chipText) const
{
    for (QAbstractButton *b : m_pencils) {
        if (b->property("chipText").toString() == chipText)
            return b;
    }
    return nullptr;
}

} // namespace velorix
