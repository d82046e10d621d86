// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/live/history_panel.h"

#include "core/match/event_list_model.h"
#include "core/match/main_screen_state.h"
#include "ui/live/event_row_delegate.h"
#include "ui/live/live_style.h"
#include "ui/live/timeline_strip.h"
#include "ui/theme/material_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace velorix {

using namespace live_style;

// Lists the recorded events under a timeline, with an undo button, and turns a click on a row into
// a jump in the video. Clicks are caught by an event filter on the list's viewport and passed to
// rowTapped(), which either confirms the video anchor of the event or seeks to it. render() brings
// timeline, delegate and model up to date with the match state and picks the empty message or the
// list.
HistoryPanel::HistoryPanel(MainScreenState *state, QWidget *parent) : QWidget(parent), m_state(state)
{
    m_model = new EventListModel(state, this);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    m_timeline = new TimelineStrip(state);
    v->addWidget(m_timeline);

    auto *header = new QWidget;
    header->setObjectName(QStringLiteral("historyHeader"));
    header->setAttribute(Qt::WA_StyledBackground);
    auto *hh = new QHBoxLayout(header);
    hh->setContentsMargins(12, 4, 6, 4);
    hh->addWidget(label(QStringLiteral("HISTORIQUE  \u00b7  clic pour revoir"), QStringLiteral("historyTitle")), 1);
    auto *undo = textButton(QStringLiteral("Annuler"), QStringLiteral("undoButton"));
    undo->setIcon(MaterialIcons::icon(QStringLiteral("undo"), argb(kAwayRed), 16));
    connect(undo, &QPushButton::clicked, this, [this] { m_state->tagging().undoLastAction(); });
    hh->addWidget(undo);
    v->addWidget(header);

    m_stack = new QStackedWidget;
    auto *empty = label(QStringLiteral("Aucune action enregistr\u00e9e"), QStringLiteral("emptyList"));
    empty->setAlignment(Qt::AlignCenter);
    // First in the stack, with the list second; render() relies on these two positions.
    m_stack->addWidget(empty);
    m_list = new QListView;
    m_list->setObjectName(QStringLiteral("eventList"));
    m_list->setModel(m_model);
    m_delegate = new EventRowDelegate(m_list);
    m_list->setItemDelegate(m_delegate);
    // A scroll area receives its mouse events on the viewport, so a filter on the list itself
    // would miss the clicks.
    m_list->viewport()->installEventFilter(this);
    m_list->setMouseTracking(true);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setFocusPolicy(Qt::NoFocus);
    m_stack->addWidget(m_list);
    v->addWidget(m_stack, 1);
}

bool HistoryPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // The position is relative to the viewport, as indexAt() and visualRect() expect. Below
        // the last row the index is invalid and the click does nothing.
        const QModelIndex index = m_list->indexAt(mouse->position().toPoint());
        if (mouse->button() == Qt::LeftButton && index.isValid())
            rowTapped(index, mouse->position().toPoint());
    }
    // The event is only observed, not consumed, so the list still handles it.
    return QWidget::eventFilter(watched, event);
}

void HistoryPanel::rowTapped(const QModelIndex &index, const QPoint &pos)
{
    // The place in the state's event list comes from the model, because a row number need not
    // equal it.
    const qsizetype at = index.data(EventListModel::EventIndexRole).toInt();
    const QList<MatchEvent> &events = m_state->state().events;
    // The model may lag behind the state until the next refresh, so the index is checked against
    // the list as it is now.
    if (at < 0 || at >= events.size())
        return;
    // A copy, not a reference: it stays valid even if the calls below change the event list.
    const MatchEvent seen = events[at];
    // The same flag and rectangle as in painting: where no anchor is drawn, a click there seeks
    // like the rest of the row.
    if (m_delegate->seekAvailable() && EventRowDelegate::anchorRect(m_list->visualRect(index)).contains(pos))
        m_state->sync().confirmAnchorAtCurrentPosition(at, seen);
    else
        m_state->sync().seekToEvent(seen);
}

void HistoryPanel::render()
{
    m_timeline->render();
    // Set before the model refresh, so rows repainted because of it already use the new flag; the
    // setter itself triggers no repaint.
    m_delegate->setSeekAvailable(m_state->video().videoSeekAvailable());
    m_model->refresh();
    m_stack->setCurrentIndex(m_state->state().events.isEmpty() ? 0 : 1);
}

} // namespace velorix
