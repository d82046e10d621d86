#include "ui/live/history_panel.h"

#include "core/match/event_list_model.h"
#include "core/match/main_screen_state.h"
#include "ui/live/event_row_delegate.h"
#include "ui/live/live_style.h"
#include "ui/theme/material_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace velorix {

using namespace live_style;

HistoryPanel::HistoryPanel(MainScreenState *state, QWidget *parent) : QWidget(parent), m_state(state)
{
    m_model = new EventListModel(state, this);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    auto *header = new QWidget;
    header->setObjectName(QStringLiteral("historyHeader"));
    header->setAttribute(Qt::WA_StyledBackground);
    auto *hh = new QHBoxLayout(header);
    hh->setContentsMargins(12, 4, 6, 4);
    hh->addWidget(label(QStringLiteral("HISTORIQUE  \u00b7  clic pour revoir"), QStringLiteral("historyTitle")), 1);
    auto *undo = textButton(QStringLiteral("Annuler"), QStringLiteral("undoButton"));
    undo->setIcon(MaterialIcons::icon(QStringLiteral("undo"), argb(kAwayRed), 16));
    connect(undo, &QPushButton::clicked, this, [this] { m_state->tagging()._undoLastAction(); });
    hh->addWidget(undo);
    v->addWidget(header);

    m_stack = new QStackedWidget;
    auto *empty = label(QStringLiteral("Aucune action enregistr\u00e9e"), QStringLiteral("emptyList"));
    empty->setAlignment(Qt::AlignCenter);
    m_stack->addWidget(empty);
    m_list = new QListView;
    m_list->setObjectName(QStringLiteral("eventList"));
    m_list->setModel(m_model);
    m_list->setItemDelegate(new EventRowDelegate(m_list));
    m_list->setMouseTracking(true);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setFocusPolicy(Qt::NoFocus);
    m_stack->addWidget(m_list);
    v->addWidget(m_stack, 1);
}

void HistoryPanel::render()
{
    m_model->refresh();
    m_stack->setCurrentIndex(m_state->state().events.isEmpty() ? 0 : 1);
}

} // namespace velorix
