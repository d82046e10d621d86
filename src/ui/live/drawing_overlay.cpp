// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/live/drawing_overlay.h"

#include "core/drawing/annotation_painter.h"
#include "core/match/main_screen_state.h"
#include "ui/live/live_style.h"
#include "ui/theme/material_icons.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <cmath>

namespace velorix {

using namespace live_style;

namespace {
// Lets the user draw over the picture and shows what was drawn. DrawingLayer turns a left-button
// drag into start, update and end calls on the drawing part, then repaints from the match state;
// AnnotationView paints the strokes of an existing annotation with the same painter.
// DrawingToolbar passes each click to the drawing part, and its render() carries tool, colour and
// display time back from the state into the buttons. The widgets keep no strokes of their own:
// what they paint is read afresh at every paint event.
constexpr QRgb kStrokeRed = 0xFFE74C3C;
constexpr QRgb kSaveGreen = AppTheme::kHome;
const QList<QRgb> kStrokeColors = {AppTheme::kWhite, kAmber, kStrokeRed};

struct DisplayTime {
    QString label;
    // Milliseconds; without a value the stroke has no time limit, which is the "Toujours" entry.
    std::optional<qint64> ms;
};
const QList<DisplayTime> kDisplayTimes = {{QStringLiteral("1 s"), 1000},
                                          {QStringLiteral("2 s"), 2000},
                                          {QStringLiteral("3 s"), 3000},
                                          {QStringLiteral("5 s"), 5000},
                                          {QStringLiteral("Toujours"), std::nullopt}};

QToolButton *toolButton(const QString &icon, const QString &tip, const QString &name, QRgb color)
{
    auto *b = new QToolButton;
    b->setObjectName(name);
    b->setIcon(MaterialIcons::icon(icon, argb(color), 22));
    b->setIconSize(QSize(22, 22));
    b->setToolTip(tip);
    b->setAccessibleName(tip);
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

// A 20-pixel disc of one stroke colour, ringed in white when it is the chosen one.
QIcon colorDisc(QRgb color, bool chosen)
{
    // The pixmap is sized in device pixels but drawn in logical ones: at a ratio of 2 it holds 52
    // x 52 pixels while the coordinates below still run from 0 to 26. Without this the disc would
    // look blurred on dense screens.
    const qreal ratio = qApp->devicePixelRatio();
    QPixmap pixmap(QSize(26, 26) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(argb(color));
    p.drawEllipse(QRectF(3, 3, 20, 20));
    if (chosen) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Qt::white, 2));
        // The pen, 2 wide, straddles this circle: the ring reaches from the pixmap's edge to 2
        // pixels inside it, and the disc begins at 3, leaving a gap of one pixel between them.
        p.drawEllipse(QRectF(1, 1, 24, 24));
    }
    return QIcon(pixmap);
}

QString displayTimeText(std::optional<qint64> ms)
{
    // Rounded to whole seconds, so 2000 gives "2s" and 1500 also gives "2s"; no value gives the
    // infinity sign.
    return ms ? QStringLiteral("%1s").arg(std::lround(double(*ms) / 1000.0)) : QStringLiteral("\u221E");
}
} // namespace

DrawingLayer::DrawingLayer(MainScreenState *state, QWidget *parent) : QWidget(parent), m_state(state)
{
    setObjectName(QStringLiteral("drawingLayer"));
    setCursor(Qt::CrossCursor);
    // Keeps Qt from filling a background first, so the picture underneath shows between the
    // strokes.
    setAttribute(Qt::WA_NoSystemBackground);
}

void DrawingLayer::paintEvent(QPaintEvent *)
{
    const MatchState &s = m_state->state();
    QPainter p(this);
    AnnotationPainter painter;
    // Finished strokes and the points of the stroke in progress are both handed over; tool and
    // colour come from the state too, so a change of either shows at the next paint.
    painter.strokes = s.strokes;
    painter.currentPoints = s.currentPoints;
    painter.tool = s.drawTool;
    painter.color = s.drawColor;
    painter.paint(p, size());
}

void DrawingLayer::mousePressEvent(QMouseEvent *event)
{
    // Other buttons go to the base class, which ignores the press and so lets it travel on to the
    // parent.
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    m_dragging = true;
    // The position is in widget coordinates, so the size goes with it; the update call does the
    // same.
    m_state->drawing().onDrawPanStart(event->position(), size());
    update();
}

void DrawingLayer::mouseMoveEvent(QMouseEvent *event)
{
    // Moves count only between a left press and its release; a drag with another button never sets
    // the flag and draws nothing.
    if (!m_dragging)
        return QWidget::mouseMoveEvent(event);
    m_state->drawing().onDrawPanUpdate(event->position(), size());
    update();
}

void DrawingLayer::mouseReleaseEvent(QMouseEvent *event)
{
    // Releasing another button during a drag does not end the stroke; only the left one does.
    if (!m_dragging || event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    m_dragging = false;
    m_state->drawing().onDrawPanEnd();
    update();
}

AnnotationView::AnnotationView(MainScreenState *state, QWidget *parent) : QWidget(parent), m_state(state)
{
    setObjectName(QStringLiteral("annotationView"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void AnnotationView::paintEvent(QPaintEvent *)
{
    // Looked up at every paint and not kept, so the pointer is never used after the annotations
    // change. Null means there is none here, and nothing is painted.
    const VideoAnnotation *annotation = m_state->drawing().annotationAtCurrentPosition();
    if (!annotation)
        return;
    QPainter p(this);
    AnnotationPainter painter;
    painter.strokes = annotation->strokes;
    painter.paint(p, size());
}

DrawingToolbar::DrawingToolbar(MainScreenState *state, QWidget *parent) : QWidget(parent), m_state(state)
{
    setObjectName(QStringLiteral("drawingToolbar"));
    auto *h = new QHBoxLayout(this);
    h->setContentsMargins(10, 4, 10, 4);
    h->setSpacing(2);
    // The click handlers below hold this reference for as long as the buttons exist, so the
    // drawing part has to outlive the toolbar; the QPointer to the state does not guard these
    // calls.
    DrawingPart &drawing = m_state->drawing();

    m_arrow =
        toolButton(QStringLiteral("north_east"), QStringLiteral("Fl\u00e8che"), QStringLiteral("arrowTool"), kAmber);
    connect(m_arrow, &QToolButton::clicked, this, [&drawing] { drawing.setDrawTool(kArrowTool); });
    m_freehand = toolButton(QStringLiteral("gesture"), QStringLiteral("Trac\u00e9 libre"),
                            QStringLiteral("freehandTool"), kAmber);
    connect(m_freehand, &QToolButton::clicked, this, [&drawing] { drawing.setDrawTool(kFreehandTool); });
    h->addWidget(m_arrow);
    h->addWidget(m_freehand);
    h->addSpacing(6);

    for (const QRgb color : kStrokeColors) {
        auto *dot = new QToolButton;
        dot->setObjectName(QStringLiteral("strokeColor"));
        // The button carries its own colour, which lets render() redraw its disc and tell whether
        // it is the chosen one.
        dot->setProperty("argb", quint32(color));
        dot->setAutoRaise(true);
        dot->setIconSize(QSize(26, 26));
        dot->setCursor(Qt::PointingHandCursor);
        connect(dot, &QToolButton::clicked, this, [&drawing, color] { drawing.setDrawColor(color); });
        m_colors << dot;
        h->addWidget(dot);
    }
    h->addSpacing(6);

    m_displayTime = new QToolButton;
    m_displayTime->setObjectName(QStringLiteral("displayTime"));
    m_displayTime->setToolTip(QStringLiteral("Dur\u00e9e d'affichage du prochain trait"));
    m_displayTime->setIcon(MaterialIcons::icon(QStringLiteral("timer"), argb(kText), 18));
    m_displayTime->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // A click opens the menu at once, as the button has no action of its own. An entry only sets
    // the duration in the drawing part; the button's text follows in render().
    m_displayTime->setPopupMode(QToolButton::InstantPopup);
    m_displayTime->setAutoRaise(true);
    m_displayTime->setStyleSheet(QStringLiteral("QToolButton { color: %1; font-weight: 600; }").arg(css(kText)));
    auto *menu = new QMenu(m_displayTime);
    for (const DisplayTime &time : kDisplayTimes) {
        const std::optional<qint64> ms = time.ms;
        menu->addAction(time.label, this, [&drawing, ms] { drawing.setStrokeDisplayMs(ms); });
    }
    m_displayTime->setMenu(menu);
    h->addWidget(m_displayTime);
    h->addSpacing(6);

    auto *undo = toolButton(QStringLiteral("undo"), QStringLiteral("Annuler le dernier trait (Ctrl+Z)"),
                            QStringLiteral("undoStroke"), kText);
    connect(undo, &QToolButton::clicked, this, [&drawing] { drawing.undoStroke(); });
    auto *clear = toolButton(QStringLiteral("delete_sweep"), QStringLiteral("Tout effacer"),
                             QStringLiteral("clearStrokes"), kText);
    connect(clear, &QToolButton::clicked, this, [&drawing] { drawing.clearStrokes(); });
    auto *cancel = toolButton(QStringLiteral("close"), QStringLiteral("Annuler (\u00c9chap)"),
                              QStringLiteral("cancelDrawing"), kText);
    connect(cancel, &QToolButton::clicked, this, [&drawing] { drawing.cancelAnnotating(); });
    auto *save =
        toolButton(QStringLiteral("check"), QStringLiteral("Enregistrer"), QStringLiteral("saveDrawing"), kSaveGreen);
    connect(save, &QToolButton::clicked, this, [&drawing] { drawing.saveAnnotation(); });
    for (QToolButton *b : {undo, clear, cancel, save})
        h->addWidget(b);
}

void DrawingToolbar::render()
{
    const MatchState &s = m_state->state();
    // Holds everything the buttons depend on. A new value shown by a button must join this tuple,
    // or a change to it alone would be skipped. Before the first call m_shown is empty and equals
    // nothing, so that call gives the colour buttons their first icons and the duration its text.
    const auto shown = std::make_tuple(s.drawTool, s.drawColor, s.strokeDisplayMs);
    if (m_shown == shown)
        return;
    m_shown = shown;
    const QRgb dimmed = qRgba(255, 255, 255, 138); // white at 54 %
    // The tools are treated as two: whatever is not the arrow lights the freehand button.
    const bool arrow = s.drawTool == kArrowTool;
    m_arrow->setIcon(MaterialIcons::icon(QStringLiteral("north_east"), argb(arrow ? kAmber : dimmed), 22));
    m_freehand->setIcon(MaterialIcons::icon(QStringLiteral("gesture"), argb(arrow ? dimmed : kAmber), 22));
    for (QToolButton *dot : m_colors) {
        const quint32 color = dot->property("argb").toUInt();
        // The whole ARGB value is compared, alpha included; a state colour that is not among the
        // buttons leaves all discs without a ring.
        dot->setIcon(colorDisc(color, color == s.drawColor));
    }
    m_displayTime->setText(displayTimeText(s.strokeDisplayMs));
}

void DrawingToolbar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 222)); // black at 87 %
    // The corners outside the rounded shape are not painted by this widget.
    p.drawRoundedRect(QRectF(rect()), 12, 12);
}

} // namespace velorix
