// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/theme/screen_page.h"

#include "ui/theme/app_theme.h"
#include "ui/theme/material_icons.h"
#include "ui/theme/plain_text.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace velorix {

namespace {
// Covers a window's content with a page and hands the focus back when the page goes away. The
// constructor builds the title bar and the scrolling column; open() then records the focused
// widget, makes the page a child of the window and installs it as that window's event filter. From
// there events drive it: window resizes arrive through eventFilter(), while the back arrow and
// Escape both call close(), so closeEvent() is where the signal and the focus return happen.
constexpr int kColumnWidth = 720;
}

ScreenPage::ScreenPage(const QString &title, QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    // It paints all of itself: the screen below, whose clock ticks and video plays on, is not
    // painted again under it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setWindowTitle(title);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("pageTitleBar"));
    bar->setFixedHeight(56);
    auto *barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(8, 0, 16, 0);
    auto *back = new QToolButton;
    back->setObjectName(QStringLiteral("pageBack"));
    back->setIcon(MaterialIcons::icon(QStringLiteral("arrow_back"), AppTheme::color(AppTheme::kText), 24));
    back->setIconSize(QSize(24, 24));
    back->setToolTip(QStringLiteral("Retour"));
    back->setCursor(Qt::PointingHandCursor);
    connect(back, &QToolButton::clicked, this, &QWidget::close);
    auto *titleLabel = new PlainLabel(title);
    titleLabel->setObjectName(QStringLiteral("pageTitle"));
    titleLabel->setFont(AppTheme::textFont(20, QFont::Bold));
    barRow->addWidget(back);
    barRow->addSpacing(8);
    barRow->addWidget(titleLabel, 1);
    root->addWidget(bar);

    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // The scroll area and its holder stay transparent so that the background filled by
    // paintEvent() shows behind the column.
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    auto *holder = new QWidget;
    auto *centring = new QHBoxLayout(holder);
    centring->setContentsMargins(16, 16, 16, 24);
    auto *columnWidget = new QWidget;
    columnWidget->setObjectName(QStringLiteral("pageColumn"));
    columnWidget->setMaximumWidth(kColumnWidth);
    m_column = new QVBoxLayout(columnWidget);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(12);
    m_column->setAlignment(Qt::AlignTop);
    centring->addWidget(columnWidget, 1, Qt::AlignHCenter);
    scroll->setWidget(holder);
    root->addWidget(scroll, 1);
}

void ScreenPage::open(QWidget *from, ScreenPage *page)
{
    QWidget *window = from->window();
    // Read before setFocus() below moves the focus into the page. When one page opens another,
    // this can be a widget of the lower page, which then gets the keyboard back.
    page->m_returnFocus = window->focusWidget();
    page->setParent(window);
    page->setGeometry(window->rect());
    window->installEventFilter(page);
    page->raise();
    page->show();
    page->setFocus();
}

bool ScreenPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void ScreenPage::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        // Returning here leaves the key event accepted, so Escape does not travel on to the
        // window.
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ScreenPage::paintEvent(QPaintEvent *)
{
    // Opaque: nothing of the screen below shows through.
    QPainter painter(this);
    painter.fillRect(rect(), AppTheme::color(AppTheme::kBackground));
}

void ScreenPage::closeEvent(QCloseEvent *event)
{
    // Slots run while the page still exists: WA_DeleteOnClose deletes it only after this handler
    // has accepted the close. The focus target is a QPointer, null if that widget was destroyed
    // meanwhile.
    emit closed();
    if (m_returnFocus)
        m_returnFocus->setFocus();
    QWidget::closeEvent(event);
}

} // namespace velorix
