// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/theme/themed_dialog.h"

#include "ui/theme/app_theme.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

namespace velorix {

namespace {
// The window behind the card is shown at half its brightness.
constexpr int kBackdropAlpha = 128;
// What stays of the window around a card as tall or as wide as it can be.
constexpr int kHostMargin = 24;

QRegion roundedRegion(const QRect &r, int radius)
{
    const int d = 2 * radius;
    if (r.width() < d || r.height() < d)
        return QRegion(r);
    QRegion region(r.adjusted(radius, 0, -radius, 0));
    region += r.adjusted(0, radius, 0, -radius);
    region += QRegion(QRect(r.left(), r.top(), d, d), QRegion::Ellipse);
    region += QRegion(QRect(r.right() - d + 1, r.top(), d, d), QRegion::Ellipse);
    region += QRegion(QRect(r.left(), r.bottom() - d + 1, d, d), QRegion::Ellipse);
    region += QRegion(QRect(r.right() - d + 1, r.bottom() - d + 1, d, d), QRegion::Ellipse);
    return region;
}

// Masks and pointer grabs only mean something to a window system; the offscreen platform (tests,
// the tour) warns at every attempt.
bool onAWindowSystem()
{
    static const bool offscreen = QGuiApplication::platformName() == QLatin1String("offscreen");
    return !offscreen;
}
} // namespace

// The dim over the dialog's host window: a child of that window, on top of everything in it,
// painted by the window's own backing store with the rest of it.
//
// Its first paint is declared opaque: the window's backing store still holds what the window
// shows, so the dim is painted straight over it instead of every widget of the screen being
// painted again underneath (half the cost of opening the player picker). From then on it is an
// ordinary translucent child, so the screen behind it repaints live under the dim. A window
// with a translucent background clears what it repaints, and a resized one has lost its
// picture: those always take the ordinary way.
class DialogBackdrop final : public QWidget {
public:
    DialogBackdrop(ThemedDialog *dialog, QWidget *window) : QWidget(window), m_dialog(dialog)
    {
        setObjectName(QStringLiteral("dialogBackdrop"));
        setGeometry(window->rect());
        setAttribute(Qt::WA_OpaquePaintEvent, !window->testAttribute(Qt::WA_TranslucentBackground));
    }
    // Painting it again over what it already dimmed would darken it twice.
    void paintUnderneathFromNowOn() { setAttribute(Qt::WA_OpaquePaintEvent, false); }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter(this).fillRect(event->rect(), QColor(0, 0, 0, kBackdropAlpha));
        paintUnderneathFromNowOn();
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && m_dialog)
            m_dialog->backdropPressed();
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && m_dialog)
            m_dialog->backdropReleased(rect().contains(event->position().toPoint()));
    }
    void mouseDoubleClickEvent(QMouseEvent *) override {}

private:
    QPointer<ThemedDialog> m_dialog;
};

ThemedDialog::ThemedDialog(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setModal(true);
    m_card = new QWidget(this);
    m_card->setObjectName(QStringLiteral("dialogCard"));
    m_card->setAttribute(Qt::WA_StyledBackground);
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_card, 0, 0);
    // The window is the card: as big as the card wants, cut to its rounded shape.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

ThemedDialog::~ThemedDialog()
{
    // Destroyed while shown (its owner gone): the host must not stay dimmed.
    delete m_backdrop.data();
}

QWidget *ThemedDialog::host() const
{
    return parentWidget() ? parentWidget()->window() : nullptr;
}

QWidget *ThemedDialog::backdrop() const
{
    return m_backdrop;
}

QSize ThemedDialog::roomOverHost() const
{
    QSize room;
    if (const QWidget *window = host())
        room = window->size();
    else if (const QScreen *s = screen())
        room = s->availableSize();
    return room.shrunkBy(QMargins(kHostMargin, kHostMargin, kHostMargin, kHostMargin)).expandedTo(QSize(0, 0));
}

void ThemedDialog::setVisible(bool visible)
{
    if (visible == isVisible()) {
        QDialog::setVisible(visible);
        return;
    }
    if (visible) {
        if (QWidget *window = host()) {
            m_backdrop = new DialogBackdrop(this, window);
            m_backdrop->show();
            m_backdrop->raise();
            window->installEventFilter(this);
        }
        ensurePolished();
        layout()->activate(); // sized before it is placed
        placeOverHost();
        m_pressOnBackdrop = false;
        m_shownFor.start();
        QDialog::setVisible(true);
        if (QWindow *w = windowHandle())
            w->installEventFilter(this);
        return;
    }
    grabPointer(false);
    if (QWindow *w = windowHandle())
        w->removeEventFilter(this);
    if (m_backdrop) {
        QWidget *window = m_backdrop->parentWidget();
        window->removeEventFilter(this);
        // Later: the hide may come from the backdrop's own mouse event.
        m_backdrop->hide();
        m_backdrop->deleteLater();
        m_backdrop = nullptr;
        // The window's picture loses the dim now, not at the next turn of the event loop: a
        // dialog opened straight after this one (the goal zone after the shot) paints its
        // own dim over that picture, and would darken it twice.
        window->repaint();
    }
    QDialog::setVisible(false);
}

void ThemedDialog::placeOverHost()
{
    const QWidget *window = host();
    if (!window)
        return;
    QRect r(QPoint(0, 0), size());
    r.moveCenter(QRect(window->mapToGlobal(QPoint(0, 0)), window->size()).center());
    move(r.topLeft());
}

void ThemedDialog::resizeEvent(QResizeEvent *event)
{
    if (onAWindowSystem())
        setMask(roundedRegion(rect(), AppTheme::kDialogRadius));
    if (isVisible())
        placeOverHost();
    QDialog::resizeEvent(event);
}

bool ThemedDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (m_backdrop && watched == m_backdrop->parentWidget() &&
        (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
        if (event->type() == QEvent::Resize)
            m_backdrop->paintUnderneathFromNowOn();
        m_backdrop->setGeometry(m_backdrop->parentWidget()->rect());
        placeOverHost();
    } else if (watched == windowHandle()) {
        switch (event->type()) {
        case QEvent::Expose:
            grabPointer(windowHandle()->isExposed());
            break;
        case QEvent::WindowBlocked: // another modal window over this one needs the pointer
            grabPointer(false);
            break;
        case QEvent::WindowUnblocked:
            grabPointer(windowHandle()->isExposed());
            break;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ThemedDialog::grabPointer(bool grab)
{
    // While a modal dialog is open, the app's other windows get no mouse event at all, so the
    // backdrop in the host window never sees a tap on a real display. A dismissible dialog
    // with a backdrop therefore takes the pointer while it is open, as a menu does: a press
    // beside the card comes to the dialog, outside its rectangle. The offscreen platform has
    // no grab; there the backdrop gets the taps itself.
    grab = grab && m_dismissible && m_backdrop && isVisible() && onAWindowSystem();
    QWindow *w = windowHandle();
    if (!w || grab == m_pointerGrabbed)
        return;
    if (grab) {
        m_pointerGrabbed = w->setMouseGrabEnabled(true);
    } else {
        w->setMouseGrabEnabled(false);
        m_pointerGrabbed = false;
    }
}

void ThemedDialog::backdropPressed()
{
    // A tap is a press and a release both on the backdrop, so that the release of a tap that
    // closed the dialog never lands on the screen behind it.
    m_pressOnBackdrop = m_shownFor.isValid() && m_shownFor.elapsed() >= kDoubleTapMs;
}

void ThemedDialog::backdropReleased(bool onBackdrop)
{
    const bool tap = m_pressOnBackdrop && onBackdrop;
    m_pressOnBackdrop = false;
    if (tap && m_dismissible)
        reject();
}

void ThemedDialog::mousePressEvent(QMouseEvent *event)
{
    // Outside the card: the pointer is grabbed and the press is on the backdrop.
    if (event->button() == Qt::LeftButton && !rect().contains(event->position().toPoint())) {
        backdropPressed();
        return;
    }
    m_pressOnBackdrop = false;
    QDialog::mousePressEvent(event);
}

void ThemedDialog::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_pressOnBackdrop) {
        backdropReleased(!rect().contains(event->position().toPoint()));
        return;
    }
    QDialog::mouseReleaseEvent(event);
}

QPixmap ThemedDialog::grabOverHost()
{
    QWidget *window = host();
    if (!window || !m_backdrop)
        return grab();
    m_backdrop->paintUnderneathFromNowOn(); // a grab renders the widgets, not the window's picture
    QPixmap shot = window->grab();          // the backdrop included: it is a child of the window
    QPainter painter(&shot);
    const QPoint at = window->mapFromGlobal(mapToGlobal(QPoint(0, 0)));
    painter.setClipRegion(roundedRegion(rect(), AppTheme::kDialogRadius).translated(at));
    painter.drawPixmap(at, grab());
    return shot;
}

} // namespace velorix
