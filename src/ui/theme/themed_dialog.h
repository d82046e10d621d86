// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <QPixmap>
#include <QPointer>

namespace velorix {

class DialogBackdrop;

// A modal dialog drawn as a rounded card of the theme, like the dialogs of the tablet
// version, instead of a decorated window. The dialog's window is the card alone, centred over
// its parent's window; while it is shown, that window is dimmed by a translucent layer of its
// own (backdrop()), so nothing is copied or painted twice and the screen behind stays live.
// A tap on the backdrop closes a dismissible dialog, unless it comes within kDoubleTapMs of
// the opening: that is the second half of the double tap that opened it.
//
// Subclasses lay out and size their content on card(). Escape closes the dialog (QDialog's
// reject) unless a subclass decides otherwise.
class ThemedDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDoubleTapMs = 300;

    explicit ThemedDialog(QWidget *parent = nullptr);
    ~ThemedDialog() override;

    QWidget *card() const { return m_card; }
    // Whether a tap on the backdrop closes the dialog (through reject()). Off by default.
    void setDismissible(bool dismissible) { m_dismissible = dismissible; }
    bool isDismissible() const { return m_dismissible; }

    // The dimmed layer over the parent's window while the dialog is shown; null otherwise.
    QWidget *backdrop() const;
    // What the coach sees: the parent's window, dimmed, with the card over it (the card alone
    // without a parent).
    QPixmap grabOverHost();

    void setVisible(bool visible) override;

protected:
    // The window size left for the card over the parent's window, a margin all around; the
    // available screen without a parent.
    QSize roomOverHost() const;

    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class DialogBackdrop;
    QWidget *host() const;
    void placeOverHost();
    void backdropPressed();
    void backdropReleased(bool onBackdrop);
    void grabPointer(bool grab);

    QWidget *m_card;
    QPointer<DialogBackdrop> m_backdrop;
    QElapsedTimer m_shownFor;
    bool m_dismissible = false;
    bool m_pressOnBackdrop = false;
    bool m_pointerGrabbed = false;
};

} // namespace velorix
