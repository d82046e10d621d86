// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/model/match_event.h"
#include "core/stats/stat_selection.h"

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <functional>

class QLabel;
class QWidget;

namespace velorix {

// Makes a figure open the playlist of the actions behind it: the pointing hand, the tooltip
// "Voir les {n} action(s)" and a small play mark while the pointer is over it, and a click
// that plays them. A figure whose actions have no video position, or shown where no video can
// play, gets none of it. One link per widget: linking again replaces the previous one.
class FigureLink final : public QObject {
    Q_OBJECT
public:
    // The actions under a point of the widget (a zone of a picture).
    using EventsAt = std::function<QList<MatchEvent>(const QPointF &)>;

    // The whole widget is one figure.
    static void link(QWidget *figure, const QList<MatchEvent> &events, const PlayEvents &play);
    // The same, its actions looked up the first time the pointer comes over it.
    static void linkLater(QWidget *figure, std::function<QList<MatchEvent>()> events, const PlayEvents &play);
    // Each point of the widget may be another figure; the mark follows the pointer.
    static void linkAreas(QWidget *picture, EventsAt eventsAt, const PlayEvents &play);

    // The n of the tooltip for the point (any point for a whole figure); 0: no playlist there.
    int playableAt(const QPointF &point) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    FigureLink(QWidget *figure, EventsAt eventsAt, PlayEvents play, bool followsPointer);
    void hover(const QPointF &point);
    void leave();

    QPointer<QWidget> m_figure;
    EventsAt m_eventsAt;
    PlayEvents m_play;
    bool m_followsPointer;
    QLabel *m_mark;
};

} // namespace velorix
