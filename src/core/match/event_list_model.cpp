// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/match/event_list_model.h"

#include "core/match/main_screen_state.h"
#include "core/model/event_display.h"

namespace velorix {

// Shows the match's events as a flat list, newest first. The rows hold no copy: data() reads the
// events at each call, while m_rows keeps the count last announced to the views. refresh() must
// therefore follow each change of the events, or the views keep the old count.
EventListModel::EventListModel(MainScreenState *state, QObject *parent) : QAbstractListModel(parent), m_state(state)
{
    refresh();
}

int EventListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows);
}

QVariant EventListModel::data(const QModelIndex &index, int role) const
{
    if (!m_state || !index.isValid() || index.row() >= m_rows)
        return {};
    const auto &events = m_state->state().events;
    // With 5 events, row 0 reads index 4 and row 4 reads index 0.
    const qsizetype at = events.size() - 1 - index.row(); // newest first
    // The events may have shrunk since the last refresh: row 4 with 3 events left gives -2.
    if (at < 0)
        return {};
    const MatchEvent &e = events.at(at);
    switch (role) {
    case TeamLineRole:
    case Qt::DisplayRole:
        return m_state->display().displayTeam(e.team()) + QStringLiteral(" \u00B7 ") + playerText(e.playerNumber());
    case DetailLineRole:
        return DisplayPart::formatDuration(e.timestampMs()) + QStringLiteral(" \u00B7 ") +
               m_state->display().eventLabel(e);
    case IconRole:
        return m_state->display().eventIcon(e);
    case ColorRole:
        return m_state->display().eventColor(e);
    case AnchorRole:
        return e.videoSyncAnchor();
    case EventIndexRole:
        return int(at);
    default:
        return {};
    }
}

void EventListModel::refresh()
{
    const qsizetype rows = m_state ? m_state->state().events.size() : 0;
    if (rows != m_rows) {
        beginResetModel();
        // The count changes inside the reset, so views never see it move unannounced.
        m_rows = rows;
        endResetModel();
    } else if (rows > 0) {
        // Same count: rows may still have been edited in place; keep the scroll position.
        emit dataChanged(index(0), index(int(rows) - 1));
    }
}

} // namespace velorix
