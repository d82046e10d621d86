// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/live/camera_panel.h"

#include "core/match/main_screen_state.h"
#include "ui/live/live_style.h"
#include "ui/theme/material_icons.h"
#include "ui/theme/plain_text.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimerEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace velorix {

using namespace live_style;

namespace {
// Shows the camera as one of two stacked pages: a start page while there is no camera, and the
// live picture with its recording controls floating over it once there is one. The constructor
// builds both pages once; render() then reads the match state and the camera part and sets texts,
// visibility and the current page from them. Clicks do not change the widgets directly: they call
// the camera or clock part, and the outcome appears at the next render(). The preview repaints on
// its own whenever the camera signals a new picture, without waiting for render(). The page values
// are the indexes of the stack.
enum Page { kStartPage, kPreviewPage };

// After a recording ended by a fault, the one press that films again.
const QString kResume = QStringLiteral("Reprendre l'enregistrement");

// The largest rectangle of `aspect` (width over height) centred in `area`.
QRectF letterbox(const QRectF &area, double aspect)
{
    // An aspect of zero or less cannot shape a rectangle and would break the division below, so
    // the picture then fills the whole area.
    if (aspect <= 0 || area.isEmpty())
        return area;
    // Full width is tried first: an area of 320 x 200 at 16:9 gives 320 x 180, leaving bands of 10
    // above and below.
    QSizeF size(area.width(), area.width() / aspect);
    // Too tall at full width, so the height decides instead: an area of 320 x 90 at 16:9 would
    // need a height of 180, so the size becomes 160 x 90, with bands of 80 left and right.
    if (size.height() > area.height())
        size = QSizeF(area.height() * aspect, area.height());
    return QRectF(area.center().x() - size.width() / 2, area.center().y() - size.height() / 2, size.width(),
                  size.height());
}
} // namespace

CameraPreview::CameraPreview(QWidget *parent) : QWidget(parent)
{
    // Tells Qt not to erase the widget first, which obliges paintEvent() to cover every pixel
    // itself, even without a picture.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(160, 90);
}

void CameraPreview::setCamera(CameraController *camera)
{
    // render() passes the camera each time it runs; stopping here when it is the same one keeps
    // the signal from being connected twice.
    if (camera == m_camera)
        return;
    // The old camera must stop triggering repaints before it is let go. If it was already
    // destroyed, the QPointer is null and Qt has dropped its connections.
    if (m_camera)
        m_camera->disconnect(this);
    m_camera = camera;
    // The empty overload picks update() without arguments. It only schedules a repaint, so several
    // signals may end in one paint, which fetches the frame current at that moment.
    if (camera)
        connect(camera, &CameraController::previewChanged, this, qOverload<>(&QWidget::update));
    update();
}

void CameraPreview::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Filled before the early returns below, so the bands, and the whole widget when there is no
    // frame, are never left unpainted.
    p.fillRect(rect(), argb(AppTheme::kVideoBackground));
    if (!m_camera)
        return;
    const QImage frame = m_camera->previewFrame();
    if (frame.isNull())
        return;
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(letterbox(QRectF(rect()), m_camera->aspectRatio()), frame);
    // Reached only when a real frame was drawn, not for the bare background. The painter is still
    // active here, so a directly connected slot runs in the middle of the paint event.
    emit framePainted();
}

BusyRing::BusyRing(int size, QWidget *parent) : QWidget(parent)
{
    setFixedSize(size, size);
    setAttribute(Qt::WA_TranslucentBackground);
}

void BusyRing::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(argb(kText), 2.5, Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    const QRectF r = QRectF(rect()).adjusted(2, 2, -2, -2);
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise; the negated start makes
    // the ring turn clockwise as m_angle grows. The span of 270 degrees leaves a quarter open,
    // which makes the turning visible.
    p.drawArc(r, -m_angle * 16, 270 * 16);
}

void BusyRing::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_timer)
        return;
    // Twelve steps of 30 degrees make a turn, so at 80 ms a step it takes about a second; 330 + 30
    // wraps to 0.
    m_angle = (m_angle + 30) % 360;
    update();
}

void BusyRing::showEvent(QShowEvent *)
{
    // The timer runs only while the ring is visible. Zero means no timer, and the check prevents a
    // second one whose predecessor could no longer be killed.
    if (!m_timer)
        m_timer = startTimer(80);
}

void BusyRing::hideEvent(QHideEvent *)
{
    if (m_timer)
        killTimer(m_timer);
    // Must go back to zero, or the next showEvent() would take the timer as running and the ring
    // would stand still.
    m_timer = 0;
}

CameraPanel::CameraPanel(MainScreenState *state, QWidget *parent) : QWidget(parent), m_state(state)
{
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    m_pages = new QStackedWidget;
    // Inserted in the order of the enum: an index beyond the end merely appends, so the preview
    // lands on its own index only once the start page is in place.
    m_pages->insertWidget(kStartPage, buildStartPage());
    m_pages->insertWidget(kPreviewPage, buildPreviewPage());
    v->addWidget(m_pages);
}

QWidget *CameraPanel::buildStartPage()
{
    auto *w = new QWidget;
    auto *v = new QVBoxLayout(w);
    v->setSpacing(12);
    v->addStretch(1);
    auto *icon = new PlainLabel;
    icon->setPixmap(MaterialIcons::icon(QStringLiteral("videocam"), argb(kMuted), 48).pixmap(48, 48));
    icon->setAlignment(Qt::AlignCenter);
    v->addWidget(icon);
    m_startError = label(QString(), QStringLiteral("cameraError"));
    m_startError->setAlignment(Qt::AlignCenter);
    m_startError->setWordWrap(true);
    m_startError->setStyleSheet(QStringLiteral("color: %1;").arg(css(kAwayRed)));
    v->addWidget(m_startError);

    m_start = new QPushButton;
    m_start->setObjectName(QStringLiteral("startCamera"));
    m_start->setCursor(Qt::PointingHandCursor);
    m_start->setMinimumWidth(240);
    // The layout sits inside the button, so the ring lies on its left edge while the button paints
    // its own text in the middle.
    auto *startRow = new QHBoxLayout(m_start);
    startRow->setContentsMargins(14, 0, 14, 0);
    m_ring = new BusyRing(18);
    m_ring->hide();
    startRow->addWidget(m_ring, 0, Qt::AlignLeft | Qt::AlignVCenter);
    startRow->addStretch(1);
    connect(m_start, &QPushButton::clicked, this, [this] {
        // Decided at the click, not when the page is built: the same button resumes a recording or
        // starts the camera, matching the label render() gave it.
        if (m_state->state().cameraResumeOffered)
            m_state->camera().resumeCameraRecording();
        else
            m_state->camera().initCamera();
    });
    v->addWidget(m_start, 0, Qt::AlignHCenter);

    auto *go = textButton(QStringLiteral("Continuer sans vid\u00e9o"), QStringLiteral("continueWithoutVideo"));
    connect(go, &QPushButton::clicked, this, [this] { m_state->clock().toggleTimer(); });
    v->addWidget(go, 0, Qt::AlignHCenter);
    v->addStretch(1);
    return w;
}

QWidget *CameraPanel::buildPreviewPage()
{
    auto *w = new QWidget;
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    m_preview = new CameraPreview;
    v->addWidget(m_preview);

    // The controls float over the picture.
    auto *over = new QGridLayout(m_preview);
    over->setContentsMargins(10, 10, 10, 10);
    // The middle row and column take all the spare room, which pushes the other cells out to the
    // edges of the picture.
    over->setRowStretch(1, 1);
    over->setColumnStretch(1, 1);

    m_badge = new QWidget;
    m_badge->setObjectName(QStringLiteral("recordingBadge"));
    // A plain QWidget does not paint a style sheet background without this attribute.
    m_badge->setAttribute(Qt::WA_StyledBackground);
    m_badge->setStyleSheet(
        QStringLiteral("#recordingBadge { background: %1; border-radius: 12px; }").arg(css(kAwayRed)));
    auto *badgeRow = new QHBoxLayout(m_badge);
    badgeRow->setContentsMargins(8, 3, 10, 3);
    badgeRow->setSpacing(6);
    auto *dot = new PlainLabel;
    dot->setPixmap(
        MaterialIcons::icon(QStringLiteral("fiber_manual_record"), argb(AppTheme::kWhite), 14).pixmap(14, 14));
    badgeRow->addWidget(dot);
    m_elapsed = label(QStringLiteral("00:00"), QStringLiteral("recordingElapsed"));
    applyNumberStyle(m_elapsed, AppTheme::kWhite, 15);
    badgeRow->addWidget(m_elapsed);
    over->addWidget(m_badge, 0, 0, Qt::AlignLeft | Qt::AlignTop);

    m_previewError = label(QString(), QStringLiteral("cameraError"));
    m_previewError->setWordWrap(true);
    m_previewError->setAlignment(Qt::AlignCenter);
    m_previewError->setStyleSheet(
        QStringLiteral("background: rgba(0,0,0,0.6); color: %1; padding: 6px; border-radius: 6px;").arg(css(kText)));
    // The whole width between the badge and the corner, so that a long text wraps there.
    over->addWidget(m_previewError, 0, 1);

    m_clockButton = new QToolButton;
    m_clockButton->setObjectName(QStringLiteral("cameraClockButton"));
    m_clockButton->setFixedSize(80, 80);
    m_clockButton->setIconSize(QSize(72, 72));
    m_clockButton->setCursor(Qt::PointingHandCursor);
    m_clockButton->setStyleSheet(
        QStringLiteral("QToolButton { background: rgba(0,0,0,0.35); border: none; border-radius: 40px; }"));
    connect(m_clockButton, &QToolButton::clicked, this, [this] { m_state->clock().toggleTimer(); });
    // Spans all three columns to stay centred on the picture; in the middle column alone it would
    // shift with the width of the badge.
    over->addWidget(m_clockButton, 1, 0, 1, 3, Qt::AlignCenter);

    m_record = new QPushButton(QStringLiteral("Enregistrer"));
    m_record->setObjectName(QStringLiteral("recordButton"));
    m_record->setIcon(MaterialIcons::icon(QStringLiteral("fiber_manual_record"), argb(AppTheme::kWhite), 20));
    m_record->setCursor(Qt::PointingHandCursor);
    m_record->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none; "
                                           "border-radius: 18px; padding: 8px 20px; font-weight: 600; }")
                                .arg(css(kAwayRed)));
    connect(m_record, &QPushButton::clicked, this, [this] { m_state->camera().startCameraRecording(); });
    over->addWidget(m_record, 2, 0, 1, 3, Qt::AlignHCenter | Qt::AlignBottom);

    m_stop = new QToolButton;
    m_stop->setObjectName(QStringLiteral("stopRecording"));
    m_stop->setProperty("videoControl", true);
    m_stop->setIcon(MaterialIcons::icon(QStringLiteral("stop"), argb(kAwayRed), 28));
    m_stop->setIconSize(QSize(28, 28));
    m_stop->setToolTip(QStringLiteral("Arr\u00eater l'enregistrement"));
    m_stop->setAccessibleName(m_stop->toolTip());
    m_stop->setCursor(Qt::PointingHandCursor);
    connect(m_stop, &QToolButton::clicked, this, [this] { m_state->camera().stopCameraRecordingAndHandoff(); });
    // Shares the bottom row with the record button, but render() shows one or the other depending
    // on whether a recording runs.
    over->addWidget(m_stop, 2, 2, Qt::AlignRight | Qt::AlignBottom);
    return w;
}

void CameraPanel::render()
{
    const MatchState &s = m_state->state();
    CameraPart &part = m_state->camera();
    CameraController *camera = part.camera();
    if (!camera) {
        // Detaches the preview, so that it neither listens to nor draws a camera the panel no
        // longer has.
        m_preview->setCamera(nullptr);
        m_startError->setVisible(s.cameraErrorText.has_value());
        m_startError->setText(s.cameraErrorText.value_or(QString()));
        m_start->setEnabled(!s.cameraStarting);
        // Starting wins over an offered resume: with both set, the button is disabled and reads
        // "Démarrage...", with the ring in place of an icon.
        m_start->setText(s.cameraStarting        ? QStringLiteral("D\u00e9marrage...")
                         : s.cameraResumeOffered ? kResume
                                                 : QStringLiteral("D\u00e9marrer la cam\u00e9ra"));
        m_start->setIcon(s.cameraStarting
                             ? QIcon()
                             : MaterialIcons::icon(s.cameraResumeOffered ? QStringLiteral("fiber_manual_record")
                                                                         : QStringLiteral("videocam"),
                                                   argb(kText), 20));
        m_ring->setVisible(s.cameraStarting);
        m_pages->setCurrentIndex(kStartPage);
        return;
    }
    m_preview->setCamera(camera);
    m_previewError->setVisible(s.cameraErrorText.has_value());
    m_previewError->setText(s.cameraErrorText.value_or(QString()));
    const bool recording = s.cameraRecording;
    m_record->setVisible(!recording);
    m_record->setText(s.cameraResumeOffered ? kResume : QStringLiteral("Enregistrer"));
    m_badge->setVisible(recording);
    m_clockButton->setVisible(recording);
    m_stop->setVisible(recording);
    // Stays visible but disabled while a stop is under way, so a second click cannot ask for
    // another.
    m_stop->setEnabled(!part.stopping());
    // The elapsed time and the clock icon are refreshed only here, since their widgets are hidden
    // outside a recording. A missing elapsed time counts as 0.
    if (recording) {
        m_elapsed->setText(DisplayPart::formatDuration(part.recordingElapsedNowMs().value_or(0)));
        m_clockButton->setIcon(MaterialIcons::icon(s.clockRunning ? QStringLiteral("pause_circle_outline")
                                                                  : QStringLiteral("play_circle_outline"),
                                                   argb(kText), 72));
        m_clockButton->setToolTip(s.clockRunning ? QStringLiteral("Arr\u00eater le chronom\u00e8tre")
                                                 : QStringLiteral("Lancer le chronom\u00e8tre"));
    }
    // Switched last, once the controls of this page match the state.
    m_pages->setCurrentIndex(kPreviewPage);
}

} // namespace velorix
