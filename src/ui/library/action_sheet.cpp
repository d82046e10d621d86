// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/library/action_sheet.h"

#include "ui/theme/app_theme.h"
#include "ui/theme/material_icons.h"
#include "ui/theme/plain_text.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <algorithm>

namespace velorix {

namespace {
// Runs a panel of tappable rows that slides up inside a host widget. Rows are put in a scrolled
// column first; open() then starts the one animation, whose value m_shown sets both the panel's
// position in place() and the backdrop's opacity in paintEvent(). dismiss() drives the same value
// back to 0, and the end of that slide closes the widget, which deletes it. m_closing marks this
// last phase, from which the sheet does not come back, and turns further clicks and dismissals
// into no-ops.
constexpr int kSlideMs = 220;
constexpr int kBackdropAlpha = 140;
constexpr int kMaxPanelWidth = 640;
constexpr double kMaxPanelShare = 0.85; // of the host's height; the rest stays a backdrop to tap

// Lets the mouse through to the widget below, so a press on a row's icon or text reaches the
// button itself.
QLabel *passiveLabel(const QString &text = {})
{
    auto *l = new PlainLabel(text);
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}
} // namespace

SheetRow::SheetRow(const QString &icon, QRgb iconColor, const QString &title, const QString &subtitle,
                   std::optional<QRgb> titleColor, QWidget *parent)
    : QAbstractButton(parent), m_title(title)
{
    setObjectName(QStringLiteral("sheetAction"));
    // The title is shown by a child label, not by the button's own text, so a screen reader needs
    // it given here.
    setAccessibleName(title);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumHeight(subtitle.isEmpty() ? 52 : 64);
    auto *h = new QHBoxLayout(this);
    h->setContentsMargins(24, 8, 24, 8);
    h->setSpacing(20);
    auto *glyph = passiveLabel();
    glyph->setPixmap(MaterialIcons::pixmap(icon, AppTheme::color(iconColor), 24));
    glyph->setFixedSize(24, 24);
    h->addWidget(glyph);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *titleLabel = passiveLabel(title);
    titleLabel->setObjectName(QStringLiteral("sheetActionTitle"));
    titleLabel->setFont(AppTheme::textFont(15, QFont::DemiBold));
    titleLabel->setStyleSheet(
        QStringLiteral("color: %1; background: transparent;").arg(AppTheme::css(titleColor.value_or(AppTheme::kText))));
    texts->addWidget(titleLabel);
    if (!subtitle.isEmpty()) {
        auto *sub = passiveLabel(subtitle);
        sub->setObjectName(QStringLiteral("sheetActionSubtitle"));
        sub->setFont(AppTheme::textFont(12));
        sub->setWordWrap(true);
        sub->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(AppTheme::css(AppTheme::kMuted)));
        texts->addWidget(sub);
    }
    h->addLayout(texts, 1);
}

// Paints only the highlight; the child labels draw themselves above it. Pressed wins over hover
// and focus, 26 against 14 of 255.
void SheetRow::paintEvent(QPaintEvent *)
{
    if (!underMouse() && !isDown() && !hasFocus())
        return;
    QPainter p(this);
    p.fillRect(rect(), QColor(255, 255, 255, isDown() ? 26 : 14));
}

// ---------------------------------------------------------------------------------------------

ActionSheet::ActionSheet(QWidget *host) : QWidget(host)
{
    setObjectName(QStringLiteral("actionSheet"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);
    // No layout holds the sheet, so it has to watch the host's resizes itself to keep covering it.
    host->installEventFilter(this);

    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("actionSheetPanel"));
    m_panel->setAttribute(Qt::WA_StyledBackground);
    m_panel->setStyleSheet(
        QStringLiteral("QWidget#actionSheetPanel { background: %1; border-top-left-radius: 20px;"
                       " border-top-right-radius: 20px; }"
                       "QLabel#actionSheetHeader { color: %2; }"
                       "QFrame#sheetDivider { background: %3; }")
            .arg(AppTheme::css(AppTheme::kSurface), AppTheme::css(AppTheme::kText), AppTheme::css(AppTheme::kField)));
    auto *v = new QVBoxLayout(m_panel);
    v->setContentsMargins(0, 10, 0, 12);
    v->setSpacing(0);
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    auto *content = new QWidget;
    m_rows = new QVBoxLayout(content);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(0);
    scroll->setWidget(content);
    v->addWidget(scroll);

    m_slide = new QVariantAnimation(this);
    m_slide->setDuration(kSlideMs);
    connect(m_slide, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_shown = value.toDouble();
        place();
        update();
    });
    // The opening slide ends here too; only the closing one may close the widget.
    connect(m_slide, &QVariantAnimation::finished, this, [this] {
        if (m_closing)
            close();
    });
    // Otherwise the sheet would appear together with its host, before open().
    hide();
}

void ActionSheet::setHeader(const QString &text)
{
    auto *header = new PlainLabel(text);
    header->setObjectName(QStringLiteral("actionSheetHeader"));
    header->setFont(AppTheme::textFont(16, QFont::Bold));
    header->setWordWrap(true);
    header->setContentsMargins(24, 8, 24, 10);
    m_rows->insertWidget(0, header);
}

SheetRow *ActionSheet::addAction(const QString &icon, QRgb iconColor, const QString &title, const QString &subtitle,
                                 std::function<void()> action, std::optional<QRgb> titleColor)
{
    auto *row = new SheetRow(icon, iconColor, title, subtitle, titleColor);
    connect(row, &SheetRow::clicked, this, [this, action = std::move(action)] {
        if (m_closing)
            return;
        // Closed first: the action may open a dialog or leave the screen.
        dismiss();
        // dismissed() has already been emitted at this point, but the slide has only begun. An
        // empty function is allowed: the row then just closes the sheet.
        if (action)
            action();
    });
    m_rows->addWidget(row);
    return row;
}

void ActionSheet::addDivider()
{
    auto *line = new QFrame;
    line->setObjectName(QStringLiteral("sheetDivider"));
    line->setFixedHeight(1);
    // The holder's margins inset the line by 24 at each side and make the divider 13 high: 6 + 1 +
    // 6.
    auto *holder = new QWidget;
    auto *h = new QVBoxLayout(holder);
    h->setContentsMargins(24, 6, 24, 6);
    h->addWidget(line);
    m_rows->addWidget(holder);
}

void ActionSheet::open()
{
    // Sized before anything else, because place() works from the sheet's own width and height.
    setGeometry(parentWidget()->rect());
    show();
    raise();
    // Without the focus, Escape would not reach keyPressEvent().
    setFocus();
    m_slide->setEasingCurve(QEasingCurve::OutCubic);
    m_slide->setStartValue(m_shown);
    m_slide->setEndValue(1.0);
    m_slide->start();
    // Puts the panel in position at once, without counting on the animation's first step to do it.
    place();
}

void ActionSheet::dismiss()
{
    if (m_closing)
        return;
    // Set before the signal, so a handler that calls dismiss() again returns at once.
    m_closing = true;
    emit dismissed();
    m_slide->stop();
    m_slide->setEasingCurve(QEasingCurve::InCubic);
    // Starts from where the panel is: dismissed at 0.4 while still opening, it slides from 0.4 to
    // 0 without a jump.
    m_slide->setStartValue(m_shown);
    m_slide->setEndValue(0.0);
    m_slide->start();
}

// Computes the panel's place from the sheet's size and m_shown. In a host 800 by 600 with 400 of
// content and margins, the panel is 640 wide at x = 80 and 400 high; at m_shown 0.5 its top is at
// 600 - 200 = 400, at 0 it lies just below the edge.
void ActionSheet::place()
{
    const int width = std::min(this->width(), kMaxPanelWidth);
    QWidget *content = m_rows->parentWidget();
    const QMargins margins = m_panel->layout()->contentsMargins();
    const int wanted = content->sizeHint().height() + margins.top() + margins.bottom();
    const int height = std::min(wanted, int(this->height() * kMaxPanelShare));
    const int top = this->height() - int(height * m_shown);
    m_panel->setGeometry((this->width() - width) / 2, top, width, height);
}

bool ActionSheet::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        // Also right in mid-slide, since place() uses the current m_shown.
        setGeometry(parentWidget()->rect());
        place();
    }
    return QWidget::eventFilter(watched, event);
}

void ActionSheet::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The dimming follows the slide: alpha 70 at half way, 140 when fully up.
    p.fillRect(rect(), QColor(0, 0, 0, int(kBackdropAlpha * m_shown)));
}

void ActionSheet::mousePressEvent(QMouseEvent *event)
{
    if (!m_panel->geometry().contains(event->position().toPoint()))
        dismiss();
    // Accepted even on the panel, so that no press falls through to the host underneath.
    event->accept();
}

void ActionSheet::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        dismiss();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace velorix
