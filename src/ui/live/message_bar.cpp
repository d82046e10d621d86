#include "ui/live/message_bar.h"

#include "ui/live/live_style.h"

#include <QEvent>

namespace velorix {

MessageBar::MessageBar(QWidget *parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("messageBar"));
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_hide.setSingleShot(true);
    connect(&m_hide, &QTimer::timeout, this, &QWidget::hide);
    parent->installEventFilter(this);
    hide();
}

void MessageBar::showMessage(const QString &text, int durationMs, std::optional<quint32> color)
{
    using namespace live_style;
    setStyleSheet(QStringLiteral("QLabel#messageBar { background: %1; color: %2; border-radius: 10px;"
                                 " padding: 14px 18px; font-size: 15px; }")
                      .arg(css(color.value_or(kField)), css(kText)));
    setText(text);
    place();
    show();
    raise();
    m_hide.start(durationMs);
}

bool MessageBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent() && event->type() == QEvent::Resize && isVisible())
        place();
    return QLabel::eventFilter(watched, event);
}

void MessageBar::place()
{
    const QWidget *p = parentWidget();
    const int width = qMin(p->width() - 32, 720);
    setFixedWidth(width);
    adjustSize();
    move((p->width() - width) / 2, p->height() - height() - 24);
}

} // namespace velorix
