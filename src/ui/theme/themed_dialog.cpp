#include "ui/theme/themed_dialog.h"

#include <QEvent>
#include <QGridLayout>
#include <QMouseEvent>
#include <QPainter>

namespace velorix {

namespace {
// The window behind the card is painted at half its brightness.
constexpr int kBackdropAlpha = 128;
// The live screen behind keeps moving (its clock); the backdrop follows it this often.
constexpr int kBackdropRefreshMs = 1000;
} // namespace

ThemedDialog::ThemedDialog(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setModal(true);
    m_card = new QWidget(this);
    m_card->setObjectName(QStringLiteral("dialogCard"));
    m_card->setAttribute(Qt::WA_StyledBackground);
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_card, 0, 0, Qt::AlignCenter);
    if (!parent) {
        // The card alone: the corners outside its radius stay see-through.
        setAttribute(Qt::WA_TranslucentBackground);
        layout->setSizeConstraint(QLayout::SetFixedSize);
    }
    m_refresh.setInterval(kBackdropRefreshMs);
    connect(&m_refresh, &QTimer::timeout, this, [this] {
        refreshBackdrop();
        update();
    });
}

QWidget *ThemedDialog::host() const
{
    return parentWidget() ? parentWidget()->window() : nullptr;
}

void ThemedDialog::setVisible(bool visible)
{
    if (QWidget *window = host()) {
        if (visible && !isVisible()) {
            coverHost();
            refreshBackdrop();
            window->installEventFilter(this);
            m_refresh.start();
        } else if (!visible) {
            window->removeEventFilter(this);
            m_refresh.stop();
            m_backdrop = QPixmap();
        }
    }
    QDialog::setVisible(visible);
}

void ThemedDialog::coverHost()
{
    if (QWidget *window = host())
        setGeometry(QRect(window->mapToGlobal(QPoint(0, 0)), window->size()));
}

void ThemedDialog::refreshBackdrop()
{
    QWidget *window = host();
    if (!window)
        return;
    m_backdrop = window->grab();
    QPainter painter(&m_backdrop);
    painter.fillRect(QRectF(QPointF(0, 0), m_backdrop.deviceIndependentSize()), QColor(0, 0, 0, kBackdropAlpha));
}

bool ThemedDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == host() && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
        coverHost();
        refreshBackdrop();
    }
    return QDialog::eventFilter(watched, event);
}

void ThemedDialog::paintEvent(QPaintEvent *)
{
    if (m_backdrop.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_backdrop);
}

bool ThemedDialog::onBackdrop(const QPointF &position) const
{
    return !m_card->geometry().contains(position.toPoint());
}

void ThemedDialog::mousePressEvent(QMouseEvent *event)
{
    // A tap is a press and a release both on the backdrop, so that the release of a tap
    // that closed the dialog never lands on the screen behind it.
    m_pressOnBackdrop = event->button() == Qt::LeftButton && onBackdrop(event->position());
    QDialog::mousePressEvent(event);
}

void ThemedDialog::mouseReleaseEvent(QMouseEvent *event)
{
    const bool tap = m_pressOnBackdrop && event->button() == Qt::LeftButton && onBackdrop(event->position());
    m_pressOnBackdrop = false;
    if (tap && m_dismissible) {
        reject();
        return;
    }
    QDialog::mouseReleaseEvent(event);
}

} // namespace velorix
