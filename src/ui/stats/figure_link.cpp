// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/stats/figure_link.h"

#include "ui/theme/app_theme.h"
#include "ui/theme/material_icons.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QWidget>
#include <memory>
#include <optional>

namespace velorix {

namespace {
// Makes a widget clickable so that it plays the match events behind it, with a small play mark
// shown on hover. The three static functions end in linkAreas(), which removes any earlier link
// before adding a new one as a child of the widget. The link then watches the widget's mouse
// events and asks m_eventsAt which events lie under the pointer, both to show the mark and to play
// them.
constexpr int kMarkSize = 20;
// Object name by which a later call finds the link already on a figure and replaces it.
const char *const kLinkName = "figureLink";
} // namespace

void FigureLink::link(QWidget *figure, const QList<MatchEvent> &events, const PlayEvents &play)
{
    linkLater(
        figure, [events] { return events; }, play);
}

// Puts off computing the events until the first hover or click, then keeps the result.
void FigureLink::linkLater(QWidget *figure, std::function<QList<MatchEvent>()> events, const PlayEvents &play)
{
    // Shared, so that copies of the lambda use one result. The optional tells "not asked yet" from
    // an empty list, which is therefore not computed again.
    auto looked = std::make_shared<std::optional<QList<MatchEvent>>>();
    linkAreas(
        figure,
        [looked, events = std::move(events)](const QPointF &) {
            if (!*looked)
                *looked = events();
            return **looked;
        },
        play);
    // Null when `play` is empty, since no link was made. The events belong to the whole figure
    // here, so the mark keeps a fixed place.
    if (auto *l = figure->findChild<FigureLink *>(QLatin1String(kLinkName), Qt::FindDirectChildrenOnly))
        l->m_followsPointer = false;
}

// An empty `play` simply removes the link and resets the cursor and tooltip.
void FigureLink::linkAreas(QWidget *picture, EventsAt eventsAt, const PlayEvents &play)
{
    delete picture->findChild<FigureLink *>(QLatin1String(kLinkName), Qt::FindDirectChildrenOnly);
    picture->unsetCursor();
    picture->setToolTip({});
    if (!play)
        return;
    new FigureLink(picture, std::move(eventsAt), play, true);
}

FigureLink::FigureLink(QWidget *figure, EventsAt eventsAt, PlayEvents play, bool followsPointer)
    : QObject(figure), m_figure(figure), m_eventsAt(std::move(eventsAt)), m_play(std::move(play)),
      m_followsPointer(followsPointer)
{
    setObjectName(QLatin1String(kLinkName));
    m_mark = new QLabel(figure);
    m_mark->setObjectName(QStringLiteral("playMark"));
    m_mark->setTextFormat(Qt::PlainText); // a picture only, never text read as markup
    m_mark->setPixmap(
        MaterialIcons::icon(QStringLiteral("play_circle_filled"), AppTheme::color(AppTheme::kAmber), kMarkSize)
            .pixmap(kMarkSize, kMarkSize));
    m_mark->setFixedSize(kMarkSize, kMarkSize);
    // Keeps the mark from taking the mouse away from the figure when it appears near the pointer.
    m_mark->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_mark->hide();
    // The mark is the figure's child: it goes with the link when the figure is linked again.
    connect(this, &QObject::destroyed, m_mark, &QObject::deleteLater);
    // Without tracking, Qt sends move events only while a button is held, and hovering would not
    // update the mark.
    figure->setMouseTracking(true);
    figure->installEventFilter(this);
}

int FigureLink::playableAt(const QPointF &point) const
{
    return playableCount(m_eventsAt(point));
}

void FigureLink::hover(const QPointF &point)
{
    const int n = playableAt(point);
    if (n == 0) {
        leave();
        return;
    }
    m_figure->setCursor(Qt::PointingHandCursor);
    m_figure->setToolTip(playTooltip(n));
    // For a pointer at (50, 60) the mark goes to (60, 36). Otherwise it sits at the right edge,
    // centred in height: (178, 5) in a 200 x 30 figure.
    if (m_followsPointer)
        m_mark->move(point.toPoint() + QPoint(10, -kMarkSize - 4));
    else
        m_mark->move(m_figure->width() - kMarkSize - 2, (m_figure->height() - kMarkSize) / 2);
    m_mark->raise();
    m_mark->show();
}

void FigureLink::leave()
{
    m_figure->unsetCursor();
    m_figure->setToolTip({});
    m_mark->hide();
}

bool FigureLink::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_figure)
        return false;
    switch (event->type()) {
    case QEvent::Enter:
        hover(static_cast<QEnterEvent *>(event)->position());
        break;
    case QEvent::MouseMove:
        hover(static_cast<QMouseEvent *>(event)->position());
        break;
    case QEvent::Leave:
        leave();
        break;
    case QEvent::MouseButtonPress: {
        // Taken, so that the release comes back to the figure and not to what lies under it.
        auto *mouse = static_cast<QMouseEvent *>(event);
        return mouse->button() == Qt::LeftButton && playableAt(mouse->position()) > 0;
    }
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // Releasing outside the figure cancels the click.
        if (mouse->button() != Qt::LeftButton || !m_figure->rect().contains(mouse->position().toPoint()))
            break;
        // Looked up again at the release point, so after a drag inside the picture the area under
        // the release decides what plays.
        QList<MatchEvent> events = m_eventsAt(mouse->position());
        if (playableCount(events) == 0)
            break;
        // Playing may close what shows the figure (the Bilan): the link goes with it.
        const PlayEvents play = m_play;
        // The callable and the list are both locals, and no member is read after this call.
        play(events);
        return true;
    }
    default:
        break;
    }
    return false;
}

} // namespace velorix
