// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/theme/plain_text.h"

namespace velorix {

// A one-line label that ends its text with "…" when the text is wider than the label, instead
// of cutting it mid-letter; the whole text is its tooltip then. It may shrink to nothing. Its
// text is plain, like the tooltip.
class ElidedLabel final : public PlainLabel {
    Q_OBJECT
public:
    using PlainLabel::PlainLabel;
    void setFullText(const QString &text);
    const QString &fullText() const { return m_full; }
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void elide();
    QString m_full;
};

} // namespace velorix
