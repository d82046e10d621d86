#pragma once

#include <QLabel>

namespace velorix {

// A one-line label that ends its text with "…" when the text is wider than the label, instead
// of cutting it mid-letter; the whole text is its tooltip then. It may shrink to nothing.
class ElidedLabel final : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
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
