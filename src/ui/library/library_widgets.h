// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QRgb>
#include <QWidget>

class QLabel;

namespace velorix {

// The body of a library page. The page centres its column at the column's preferred width: the
// body asks for the widest column, so that the cards take the whole of it rather than the width
// of their texts.
class WideBody final : public QWidget {
public:
    QSize sizeHint() const override { return {kWideColumn, QWidget::sizeHint().height()}; }

private:
    static constexpr int kWideColumn = 720;
};

// A label in the theme's text font, in `color`, on no background.
QLabel *colouredLabel(const QString &text, QRgb color, int pixelSize, QFont::Weight weight = QFont::Normal);

} // namespace velorix
