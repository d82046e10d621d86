// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/theme/plain_text.h"

namespace velorix {

PlainLabel::PlainLabel(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

PlainLabel::PlainLabel(const QString &text, QWidget *parent) : PlainLabel(parent)
{
    setText(text);
}

QString plainToolTip(const QString &text)
{
    // pre-wrap: spaces and line breaks stay as typed, and a long text still wraps.
    if (text.isEmpty())
        return {};
    return QStringLiteral("<p style=\"white-space:pre-wrap\">%1</p>").arg(text.toHtmlEscaped());
}

QString plainButtonText(const QString &text)
{
    return QString(text).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace velorix
