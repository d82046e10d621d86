// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/live/message_bar.h"

#include "ui/live/live_style.h"
#include "ui/theme/material_icons.h"
#include "ui/theme/plain_text.h"
#include "ui/theme/screen_page.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace velorix {

using namespace live_style;

// Shows one message at a time in a bar laid over the bottom of its parent, reusing the same
// widgets for timed messages and for ones that wait for an answer. The show methods first set the
// callback and the buttons, then present() fills, places and raises the bar; an event filter
// places it again when its surroundings change size. PageAwareMessages picks the bar at each call,
// so a message appears on the topmost visible page. The parent must not be null.
MessageBar::MessageBar(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("messageBar"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(18, 8, 8, 8);
    row->setSpacing(8);
    m_text = new PlainLabel;
    m_text->setObjectName(QStringLiteral("messageText"));
    m_text->setWordWrap(true);
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_text->setMinimumHeight(30);
    m_action = new QPushButton;
    m_action->setObjectName(QStringLiteral("messageAction"));
    m_action->setCursor(Qt::PointingHandCursor);
    m_close = new QToolButton;
    m_close->setObjectName(QStringLiteral("messageClose"));
    m_close->setIcon(MaterialIcons::icon(QStringLiteral("close"), argb(kText), 18));
    m_close->setToolTip(QStringLiteral("Fermer"));
    row->addWidget(m_text, 1);
    row->addWidget(m_action);
    row->addWidget(m_close);
    connect(m_action, &QPushButton::clicked, this, [this] {
        hide();
        // Run after hiding: the action may show a new message in this very bar.
        if (auto action = std::exchange(m_onAction, nullptr))
            action();
    });
    // Closing drops the callback without running it, which also frees what it captured.
    connect(m_close, &QToolButton::clicked, this, [this] {
        m_onAction = nullptr;
        hide();
    });
    m_hide.setSingleShot(true);
    connect(&m_hide, &QTimer::timeout, this, &QWidget::hide);
    parent->installEventFilter(this);
    hide();
}

QString MessageBar::text() const
{
    return m_text->text();
}

// The text must be set before place(), which measures the height from it, and raise() brings the
// bar above siblings added since it was last shown.
void MessageBar::present(const QString &text, quint32 color)
{
    setStyleSheet(QStringLiteral("QFrame#messageBar { background: %1; border-radius: 10px; }"
                                 "QLabel#messageText { color: %2; font-size: 15px; background: transparent; }"
                                 "QPushButton#messageAction { background: transparent; color: white; border: none;"
                                 " font-weight: 700; padding: 6px 12px; }")
                      .arg(css(color), css(kText)));
    m_text->setText(text);
    place();
    show();
    raise();
}

// Replaces a waiting action message, whose callback is dropped unrun. Starting the timer again
// cancels the earlier countdown: a 4000 ms message shown 3000 ms after another one still gets its
// full 4000 ms.
void MessageBar::showMessage(const QString &text, int durationMs, std::optional<quint32> color)
{
    m_onAction = nullptr;
    m_action->hide();
    m_close->hide();
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    present(text, color.value_or(kField));
    m_hide.start(durationMs);
}

void MessageBar::showCentredMessage(const QString &text, int durationMs, std::optional<quint32> color)
{
    showMessage(text, durationMs, color);
    // Set after showMessage(), which aligns the text to the left.
    m_text->setAlignment(Qt::AlignCenter);
}

void MessageBar::showActionMessage(const QString &text, quint32 color, const QString &actionLabel,
                                   std::function<void()> action)
{
    // A countdown left from an earlier timed message would otherwise hide this one before it is
    // answered.
    m_hide.stop();
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Stored before present(), because place() looks at the callback to choose between the action
    // area and the whole parent.
    m_onAction = std::move(action);
    m_action->setText(actionLabel);
    m_action->show();
    m_close->show();
    present(text, color);
}

void MessageBar::setActionArea(QWidget *area)
{
    m_actionArea = area;
    if (area)
        area->installEventFilter(this);
}

bool MessageBar::eventFilter(QObject *watched, QEvent *event)
{
    const bool moved = event->type() == QEvent::Resize || event->type() == QEvent::Move;
    // A hidden bar can wait, as present() places it before showing it.
    if ((watched == parent() || watched == m_actionArea) && moved && isVisible())
        place();
    return QFrame::eventFilter(watched, event);
}

void MessageBar::place()
{
    QWidget *p = parentWidget();
    QRect area = p->rect();
    // mapTo() needs the action area to be a descendant of the bar's parent. While the area is not
    // visible, the message falls back to the whole parent.
    if (m_onAction && m_actionArea && m_actionArea->isVisible())
        area = QRect(m_actionArea->mapTo(p, QPoint(0, 0)), m_actionArea->size());
    const int width = qMin(area.width() - 32, 720);
    setFixedWidth(width);
    // The width is fixed first because wrapped text needs more height in a narrower bar;
    // sizeHint() serves when the layout gives no height for a width.
    setFixedHeight(heightForWidth(width) > 0 ? heightForWidth(width) : sizeHint().height());
    // QRect::bottom() is top + height - 1, hence the + 1. In a 1000 x 500 area at the origin, a
    // bar 46 high is 720 wide and goes to x = 140, y = 430, leaving 24 pixels below it.
    move(area.left() + (area.width() - width) / 2, area.bottom() + 1 - height() - 24);
}

MessageBar &PageAwareMessages::currentBar()
{
    // The window's children are in stacking order: the last page shown is the one on top.
    const QList<ScreenPage *> pages = m_screenBar.window()->findChildren<ScreenPage *>(Qt::FindDirectChildrenOnly);
    // Walks from the top of the stack down and skips hidden pages, which may still be children of
    // the window.
    for (auto it = pages.rbegin(); it != pages.rend(); ++it) {
        if (!(*it)->isVisible())
            continue;
        if (auto *bar = (*it)->findChild<MessageBar *>(QString(), Qt::FindDirectChildrenOnly))
            return *bar;
        // Later calls find this bar through findChild(), so a page gets one at most.
        return *new MessageBar(*it); // the page owns it
    }
    return m_screenBar;
}

void PageAwareMessages::showMessage(const QString &text, int durationMs, std::optional<quint32> color)
{
    currentBar().showMessage(text, durationMs, color);
}

void PageAwareMessages::showCentredMessage(const QString &text, int durationMs, std::optional<quint32> color)
{
    currentBar().showCentredMessage(text, durationMs, color);
}

void PageAwareMessages::showActionMessage(const QString &text, quint32 color, const QString &actionLabel,
                                          std::function<void()> action)
{
    currentBar().showActionMessage(text, color, actionLabel, std::move(action));
}

} // namespace velorix
