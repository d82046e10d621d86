// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/library/library_widgets.h"

#include "ui/theme/app_theme.h"
#include "ui/theme/plain_text.h"

#include <QLabel>

namespace velorix {

// Builds a themed label without a parent: the caller must put it in a layout or delete it. Its
// colour sits in its own stylesheet.
QLabel *colouredLabel(const QString &text, QRgb color, int pixelSize, QFont::Weight weight)
{
    auto *l = new PlainLabel(text);
    l->setFont(AppTheme::textFont(pixelSize, weight));
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(AppTheme::css(color)));
    return l;
}

} // namespace velorix
