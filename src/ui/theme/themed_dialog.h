#pragma once

#include <QDialog>
#include <QPixmap>
#include <QTimer>

namespace velorix {

// A modal dialog drawn as a rounded card of the theme, like the dialogs of the tablet
// version, instead of a decorated window. With a parent the dialog covers the parent's whole
// window and paints it dimmed behind the card, so it looks the same with or without a
// compositing window manager; a tap on that backdrop closes a dismissible dialog. Without a
// parent the dialog is the card alone.
//
// Subclasses lay out and size their content on card(). Escape closes the dialog (QDialog's
// reject) unless a subclass decides otherwise.
class ThemedDialog : public QDialog {
    Q_OBJECT
public:
    explicit ThemedDialog(QWidget *parent = nullptr);

    QWidget *card() const { return m_card; }
    // Whether a tap on the backdrop closes the dialog (through reject()). Off by default.
    void setDismissible(bool dismissible) { m_dismissible = dismissible; }
    bool isDismissible() const { return m_dismissible; }

    void setVisible(bool visible) override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *host() const;
    bool onBackdrop(const QPointF &position) const;
    void coverHost();
    void refreshBackdrop();

    QWidget *m_card;
    QPixmap m_backdrop;
    QTimer m_refresh;
    bool m_dismissible = false;
    bool m_pressOnBackdrop = false;
};

} // namespace velorix
