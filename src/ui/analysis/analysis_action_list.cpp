// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/analysis/analysis_action_list.h"

#include "ui/theme/app_theme.h"
#include "ui/theme/material_icons.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace velorix {

namespace {
// Shows the presenter's filtered actions as painted rows of fixed height and turns clicks on them
// into signals. The model asks the presenter for a row by its number, the delegate draws the
// answer, and the buttons are not widgets but rectangles that the delegate computes. Painting,
// tooltips and clicks share those rectangles, so a button is hit where it is drawn. The seekable
// flag lives in both the list and the delegate and has to change in both together. After the
// presenter's filtered list changes, the list's reload() must run so that the view drops its old
// rows and takes its new height.
constexpr int kButtonWidth = 40;
// Includes an 8 px right margin: the play icon is centred in the first 28 px only.
constexpr int kPlayWidth = 36;
constexpr quint32 kVoiceAmber = 0xFFFFC107;

const QString kAnchorTip = QStringLiteral("Rep\u00e8re vid\u00e9o confirm\u00e9 \u2014 corriger l'horodatage");
const QString kTimeTip = QStringLiteral("Corriger l'horodatage");
const QString kVoiceTip = QStringLiteral("\u00c9couter / modifier la note vocale");
const QString kNoVoiceTip = QStringLiteral("Enregistrer une note vocale");
} // namespace

AnalysisActionModel::AnalysisActionModel(AnalysisPresenter &presenter, QObject *parent)
    : QAbstractListModel(parent), m_presenter(&presenter)
{
}

// Counted live from the presenter, so it is right as soon as the filter changes, even before
// reload(). The QPointer turns null when the presenter is destroyed, and the list is then empty.
// Rows have no children, hence 0 under a valid parent.
int AnalysisActionModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_presenter ? 0 : int(m_presenter->filteredIndexes().size());
}

QVariant AnalysisActionModel::data(const QModelIndex &index, int role) const
{
    // An index made before the list shrank can lie past the new end; it gets an empty value
    // instead of reaching actionRow().
    if (!m_presenter || !index.isValid() || index.row() >= rowCount())
        return {};
    if (role == RowRole)
        return QVariant::fromValue(m_presenter->actionRow(index.row()));
    // The delegate paints from RowRole; this plain text serves accessibility and whatever asks for
    // the standard display text.
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
        const AnalysisActionRow row = m_presenter->actionRow(index.row());
        return row.teamLine + QStringLiteral(", ") + row.detailLine;
    }
    return {};
}

void AnalysisActionModel::reload()
{
    // Nothing is done between the two calls because the model holds no copy of the rows: the
    // presenter must already have changed when this is called.
    beginResetModel();
    endResetModel();
}

AnalysisActionDelegate::AnalysisActionDelegate(bool seekable, QObject *parent)
    : QStyledItemDelegate(parent), m_seekable(seekable)
{
}

int AnalysisActionDelegate::trailingWidth() const
{
    // Without the play icon 8 px remain as right margin: 116 px when seekable, 88 px otherwise.
    return 2 * kButtonWidth + (m_seekable ? kPlayWidth : 8);
}

QRect AnalysisActionDelegate::timeButtonRect(const QRect &row) const
{
    // QRect::right() is left + width - 1, so the 1 brings back the true edge. In a row from x = 0
    // and 400 wide, the button starts at 400 - 116 = 284 when seekable and at 400 - 88 = 312 when
    // not.
    return QRect(row.right() + 1 - trailingWidth(), row.top(), kButtonWidth, row.height());
}

QRect AnalysisActionDelegate::voiceButtonRect(const QRect &row) const
{
    return timeButtonRect(row).translated(kButtonWidth, 0);
}

void AnalysisActionDelegate::paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const AnalysisActionRow row = index.data(AnalysisActionModel::RowRole).value<AnalysisActionRow>();
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    const QRect r = option.rect;
    // Rows light up only when seekable, since only then does a tap outside the two buttons do
    // anything.
    if (m_seekable && (option.state & QStyle::State_MouseOver))
        p->fillRect(r, QColor(255, 255, 255, 10));

    // Leading disc: the event's colour at 20 % under its icon.
    const QColor color = AppTheme::color(row.color);
    const QRect disc(r.left() + 8, r.center().y() - 18, 36, 36);
    QColor tint = color;
    tint.setAlphaF(0.2);
    p->setPen(Qt::NoPen);
    p->setBrush(tint);
    p->drawEllipse(disc);
    MaterialIcons::draw(*p, disc, row.icon, color, 20);

    const int textLeft = disc.right() + 14;
    // The text stops short of the buttons. For a seekable row at x = 0, 400 wide and 60 high, the
    // disc ends at 43, the text starts at 57 and is 399 - 57 - 116 - 4 = 222 px wide; its 44 px of
    // height give two lines of 22.
    const QRect textRect(textLeft, r.top() + 8, r.right() - textLeft - trailingWidth() - 4, r.height() - 16);
    const auto drawLine = [&](int line, const QString &text, const QFont &font, QRgb textColor) {
        p->setFont(font);
        p->setPen(AppTheme::color(textColor));
        const QRect rect(textRect.left(), textRect.top() + line * textRect.height() / 2, textRect.width(),
                         textRect.height() / 2);
        p->drawText(rect, Qt::AlignLeft | Qt::AlignVCenter,
                    QFontMetrics(font).elidedText(text, Qt::ElideRight, rect.width()));
    };
    drawLine(0, row.teamLine, AppTheme::textFont(15, QFont::DemiBold), AppTheme::kText);
    drawLine(1, row.detailLine, AppTheme::textFont(13), AppTheme::kMuted);

    MaterialIcons::draw(*p, timeButtonRect(r), row.anchor ? QStringLiteral("anchor") : QStringLiteral("edit_calendar"),
                        AppTheme::color(row.anchor ? AppTheme::kHome : AppTheme::kMuted), 22);
    MaterialIcons::draw(*p, voiceButtonRect(r), row.hasVoiceNote ? QStringLiteral("mic") : QStringLiteral("mic_none"),
                        AppTheme::color(row.hasVoiceNote ? kVoiceAmber : AppTheme::kMuted), 22);
    // The play icon has no hit area of its own: a click on it counts as a tap on the row.
    if (m_seekable)
        MaterialIcons::draw(*p, QRect(r.right() + 1 - kPlayWidth, r.top(), kPlayWidth - 8, r.height()),
                            QStringLiteral("play_circle_outline"), AppTheme::color(AppTheme::kBlue), 22);

    p->setPen(QColor(255, 255, 255, 18));
    p->drawLine(textLeft, r.bottom(), r.right(), r.bottom());
    p->restore();
}

QSize AnalysisActionDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    return {option.rect.width(), kRowHeight};
}

bool AnalysisActionDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                                       const QModelIndex &index)
{
    // Over empty space a tooltip left from a button is hidden. True tells the view that the event
    // was dealt with here.
    if (!index.isValid()) {
        QToolTip::hideText();
        return true;
    }
    const AnalysisActionRow row = index.data(AnalysisActionModel::RowRole).value<AnalysisActionRow>();
    if (timeButtonRect(option.rect).contains(event->pos()))
        QToolTip::showText(event->globalPos(), row.anchor ? kAnchorTip : kTimeTip, view);
    else if (voiceButtonRect(option.rect).contains(event->pos()))
        QToolTip::showText(event->globalPos(), row.hasVoiceNote ? kVoiceTip : kNoVoiceTip, view);
    else
        QToolTip::hideText();
    return true;
}

AnalysisActionList::AnalysisActionList(AnalysisPresenter &presenter, QWidget *parent)
    : QListView(parent), m_seekable(presenter.videoSeekable())
{
    setObjectName(QStringLiteral("analysisActions"));
    // The view does not take ownership of its model or delegate, so both are made its children to
    // be deleted with it.
    m_model = new AnalysisActionModel(presenter, this);
    m_delegate = new AnalysisActionDelegate(m_seekable, this);
    setModel(m_model);
    setItemDelegate(m_delegate);
    // Every row the same height: a long match lays out at once.
    setUniformItemSizes(true);
    setMouseTracking(true);
    setSelectionMode(NoSelection);
    // A frame would take its thickness out of the fixed height and cut into the last row.
    setFrameShape(NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    reload();
}

void AnalysisActionList::reload()
{
    m_model->reload();
    // Exactly the height of all rows, as there are no scroll bars to reach a hidden one: 10 rows
    // make 600 px, no rows make 0.
    setFixedHeight(m_model->rowCount() * AnalysisActionDelegate::kRowHeight);
}

void AnalysisActionList::setSeekable(bool seekable)
{
    if (seekable == m_seekable)
        return;
    m_seekable = seekable;
    // The delegate's flag moves the buttons and the list's own flag allows the row tap; if they
    // differed, taps and drawing would disagree. Row heights do not depend on it, so a repaint is
    // enough.
    m_delegate->setSeekable(seekable);
    viewport()->update();
}

QSize AnalysisActionList::sizeHint() const
{
    return {QListView::sizeHint().width(), m_model->rowCount() * AnalysisActionDelegate::kRowHeight};
}

void AnalysisActionList::mouseReleaseEvent(QMouseEvent *event)
{
    QListView::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid())
        return;
    // The same rectangle that paint() receives as option.rect, which keeps the hit areas aligned
    // with the drawing.
    const QRect r = visualRect(index);
    const QPoint at = event->position().toPoint();
    // Buttons are tested first, so that pressing one never also plays the row. The number sent is
    // the position in the filtered list, valid only until that list changes.
    if (m_delegate->timeButtonRect(r).contains(at))
        emit timeCorrectionPressed(index.row());
    else if (m_delegate->voiceButtonRect(r).contains(at))
        emit voiceNotePressed(index.row());
    else if (m_seekable)
        emit rowTapped(index.row());
}

} // namespace velorix
