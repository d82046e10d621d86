// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/live/timeline_strip.h"

#include "core/match/main_screen_state.h"
#include "ui/live/live_style.h"
#include "ui/theme/material_icons.h"
#include "ui/theme/plain_text.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace velorix {

using namespace live_style;

namespace {
constexpr int kHeight = 54;
constexpr int kIconWidth = 40;
constexpr int kCountWidth = 44;
constexpr int kTrackHeight = 28;
} // namespace

TimelineStrip::TimelineStrip(MainScreenState *state, QWidget *parent) : QWidget(parent), m_state(state)
{
    setObjectName(QStringLiteral("timelineStrip"));
    setFixedHeight(kHeight);
    // Without tracking, Qt sends move events only while a mouse button is held, and the cursor
    // would not change on hover.
    setMouseTracking(true);
}

// Takes a fresh copy of the timeline and schedules a repaint. Painting, hover, tooltips and clicks
// all work from this copy, so they agree with each other until the next call.
void TimelineStrip::render()
{
    m_timeline = m_state->sync().buildTimeline();
    update();
}

// In a strip 600 pixels wide the track runs from x = 48 to 548, which is where the count's
// rectangle begins, and from y = 13 to 41.
QRectF TimelineStrip::trackRect() const
{
    // Room on both sides for the discs that overhang the ends.
    return QRectF(kIconWidth + 8, (kHeight - kTrackHeight) / 2.0, width() - kIconWidth - kCountWidth - 16,
                  kTrackHeight);
}

qsizetype TimelineStrip::markerAt(const QPointF &pos) const
{
    // Worked out anew from the current track, so hits stay right after a resize. The position in
    // this list is used as an index into m_timeline.markers. The test below adds 2 pixels around a
    // disc to make it easier to hit.
    const QList<QRectF> discs = timelineDiscs(m_timeline, trackRect());
    for (qsizetype i = discs.size() - 1; i >= 0; --i)
        if (discs[i].adjusted(-2, -2, 2, 2).contains(pos))
            return i;
    return -1;
}

void TimelineStrip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    MaterialIcons::draw(p, QRectF(8, 0, kIconWidth - 8, height()), QStringLiteral("timeline"), argb(kMuted), 22);
    const QRectF track = trackRect();
    // Without a video length there is no scale to place discs on, so a hint is drawn instead, cut
    // to the track's width.
    if (m_timeline.durationMs) {
        paintTimelineTrack(p, track, m_timeline, kField);
    } else {
        QFont f = font();
        f.setPixelSize(13);
        p.setFont(f);
        p.setPen(argb(kMuted));
        p.drawText(track, Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetrics(f).elidedText(kTimelineEmptyText, Qt::ElideRight, int(track.width())));
    }
    QFont f = font();
    f.setPixelSize(14);
    f.setWeight(QFont::DemiBold);
    p.setFont(f);
    p.setPen(argb(kText));
    p.drawText(QRectF(width() - kCountWidth - 8, 0, kCountWidth, height()), Qt::AlignRight | Qt::AlignVCenter,
               QString::number(m_timeline.positionedEvents));
}

void TimelineStrip::mouseMoveEvent(QMouseEvent *event)
{
    setCursor(markerAt(event->position()) >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QWidget::mouseMoveEvent(event);
}

void TimelineStrip::mouseReleaseEvent(QMouseEvent *event)
{
    const qsizetype i = markerAt(event->position());
    if (event->button() == Qt::LeftButton && i >= 0) {
        // The index dates from the last render(), and the event list may have become shorter
        // since; the check below then ignores the click.
        const qsizetype index = m_timeline.markers[i].eventIndex;
        const QList<MatchEvent> &events = m_state->state().events;
        if (index < events.size())
            m_state->sync().seekToEvent(events[index]);
    }
    QWidget::mouseReleaseEvent(event);
}

// Tooltips are handled here because their text depends on the disc under the pointer, while a
// widget's own tooltip is one fixed text. Returning true marks the event as handled; off the
// discs, a tooltip still showing is hidden.
bool TimelineStrip::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const qsizetype i = markerAt(help->pos());
        if (i >= 0)
            QToolTip::showText(help->globalPos(), plainToolTip(m_timeline.markers[i].tooltip), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

} // namespace velorix
