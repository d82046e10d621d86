// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/analysis/analysis_presenter.h"

#include <QAbstractButton>
#include <QList>
#include <QWidget>

class QLabel;

namespace velorix {

class FlowLayout;

// A filter chip, painted: filled with its colour and white bold text when chosen, dark with
// grey text otherwise. Its text is drawn as written (never markup, no shortcut letter).
class FilterChip final : public QAbstractButton {
    Q_OBJECT
public:
    explicit FilterChip(QWidget *parent = nullptr);
    void setChip(const AnalysisChip &chip);
    const AnalysisChip &chip() const { return m_chip; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    AnalysisChip m_chip;
};

// One row of chips behind a small grey caption (none for the view chips), wrapping when the
// screen is narrow. With pencils, each chip that names a value is followed by a small pencil
// button. The chips are made again only when their texts change; otherwise only their
// state is updated, which keeps a tap on a chip cheap.
class ChipRowWidget final : public QWidget {
    Q_OBJECT
public:
    explicit ChipRowWidget(bool withPencils = false, QWidget *parent = nullptr);
    void setRow(const QString &caption, const QList<AnalysisChip> &chips);
    QList<FilterChip *> chips() const { return m_chips; }
    // The chip showing `text`, if any.
    FilterChip *chip(const QString &text) const;
    QAbstractButton *pencil(const QString &chipText) const;

signals:
    void chosen(const QVariant &value);
    void pencilPressed(const QString &chipText);

private:
    bool m_withPencils;
    QLabel *m_caption;
    FlowLayout *m_flow;
    QList<FilterChip *> m_chips;
    QList<QAbstractButton *> m_pencils;
};

} // namespace velorix
