// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up on the real GStreamer camera service: the live screen paints before anything of
// GStreamer starts, and offers "Caméra" once the cameras are found, on a thread of their own.
#include "ui/live/main_screen.h"
#include "ui/video/gst_camera.h"

#include <QAbstractButton>
#include <QTest>
#include <gst/gst.h>
#include <gtest/gtest.h>

namespace velorix::testing {
namespace {

// Whether GStreamer had been started when the watched widget first painted.
class FirstPaint final : public QObject {
public:
    bool painted = false;
    bool gstStarted = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !painted) {
            painted = true;
            gstStarted = gst_is_initialized();
            watched->removeEventFilter(this);
        }
        return false;
    }
};

QAbstractButton *cameraSegment(const MainScreen &screen)
{
    for (QAbstractButton *b : screen.findChildren<QAbstractButton *>())
        if (b->text() == QStringLiteral("Cam\u00e9ra"))
            return b;
    return nullptr;
}

TEST(CameraDetection, TheScreenPaintsBeforeGStreamerStartsAndOffersTheCameraOnceFound)
{
    if (gst_is_initialized())
        GTEST_SKIP() << "GStreamer was started by an earlier test of this process";
    GstCameraService cameras({.systemCameras = true, .testCamera = true});
    MainScreen screen(nullptr, &cameras);
    FirstPaint first;
    screen.installEventFilter(&first);
    screen.state().camera().findCamerasOnceShown();
    QAbstractButton *segment = cameraSegment(screen);
    ASSERT_NE(segment, nullptr);
    screen.resize(1280, 800);
    screen.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.painted; }, 10000));
    EXPECT_FALSE(first.gstStarted);
    // A first start of GStreamer scans every plugin: seconds on a busy machine.
    EXPECT_TRUE(QTest::qWaitFor([&] { return segment->isVisible(); }, 90000));
    EXPECT_TRUE(screen.state().state().cameraRecordingSupported);
    EXPECT_TRUE(gst_is_initialized());
}

} // namespace
} // namespace velorix::testing
