// SPDX-License-Identifier: GPL-3.0-or-later
// Camera mode on the real GStreamer pipeline with the test camera: a recording that follows the
// clock leaves the pause out of its file, which the match then plays in file mode.

#include "ui/live/camera_panel.h"
#include "ui/live/main_screen.h"
#include "ui/video/gst_camera.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <glib.h>
#include <gtest/gtest.h>

namespace velorix::testing {
namespace {

QString run(const QString &program, const QStringList &args, QByteArray *out = nullptr)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000))
        return QStringLiteral("%1 did not finish").arg(program);
    if (out)
        *out = p.readAllStandardOutput();
    return p.exitCode() == 0 ? QString() : QString::fromUtf8(p.readAllStandardError());
}

// One grey row near the top of the file's picture at `seconds` (the test camera's bars), 640 wide.
QByteArray topRowAt(const QString &file, double seconds)
{
    QByteArray raw;
    const QString error = run(QStringLiteral("ffmpeg"),
                              {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-ss"),
                               QString::number(seconds), QStringLiteral("-i"), file, QStringLiteral("-frames:v"),
                               QStringLiteral("1"), QStringLiteral("-vf"), QStringLiteral("scale=640:360,format=gray"),
                               QStringLiteral("-f"), QStringLiteral("rawvideo"), QStringLiteral("-")},
                              &raw);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    return raw.size() >= 640 * 360 ? raw.mid(640 * 40, 640) : QByteArray();
}

// How far the bars moved from `a` to `b`, in pixels of the 640-wide row, one way round.
int shiftBetween(const QByteArray &a, const QByteArray &b)
{
    int best = 0;
    qint64 bestCost = std::numeric_limits<qint64>::max();
    for (int k = 0; k < 640; ++k) {
        qint64 cost = 0;
        for (int i = 0; i < 640; ++i)
            cost += std::abs(int(quint8(a[i])) - int(quint8(b[(i + k) % 640])));
        if (cost < bestCost) {
            bestCost = cost;
            best = k;
        }
    }
    return best;
}

// Threads of GStreamer's pipelines are named after the element and pad they run ("vgate:src"):
// those of the camera's.
QStringList cameraThreads()
{
    static const QStringList elements = {
        QStringLiteral("videotestsrc"), QStringLiteral("audiotestsrc"), QStringLiteral("mic"),
        QStringLiteral("pq"),           QStringLiteral("vgate"),        QStringLiteral("agate"),
        QStringLiteral("vout"),         QStringLiteral("aout"),         QStringLiteral("mux")};
    QStringList names;
    for (const QFileInfo &task :
         QDir(QStringLiteral("/proc/self/task")).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(task.filePath() + QStringLiteral("/comm"));
        if (!comm.open(QIODevice::ReadOnly))
            continue;
        const QString name = QString::fromUtf8(comm.readAll()).trimmed();
        QString element = name.section(QLatin1Char(':'), 0, 0);
        if (name.contains(QLatin1Char(':')) && elements.contains(element.remove(QRegularExpression("[0-9]+$"))))
            names << name;
    }
    return names;
}

TEST(CameraRecording, APausedRecordingLeavesThePauseOutAndIsPlayedAfterTheHandOff)
{
    if (QStandardPaths::findExecutable(QStringLiteral("ffprobe")).isEmpty())
        GTEST_SKIP() << "ffmpeg is not installed";
    QTemporaryDir dir;
    qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toUtf8());
    GstCameraService cameras({.systemCameras = false, .testCamera = true, .recordingDir = dir.filePath("capture")});
    QString recording;
    {
        MainScreen screen(nullptr, &cameras);
        screen.resize(1280, 800);
        screen.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
        MainScreenState &st = screen.state();
        ASSERT_TRUE(st.autosave().initAppDir());
        st.camera().detectCameras();
        ASSERT_TRUE(st.state().cameraRecordingSupported);
        st.setup().setVideoSource(3);
        st.mutableStateForTests().matchStarted = true;
        st.notifyChanged();

        st.camera().initCamera();
        ASSERT_TRUE(QTest::qWaitFor([&] { return st.camera().camera() != nullptr; }, 12000))
            << st.state().cameraErrorText.value_or(QString()).toStdString();
        EXPECT_FALSE(st.camera().camera()->previewFrame().isNull());
        EXPECT_FALSE(cameraThreads().isEmpty()); // the check below sees them
        st.camera().startCameraRecording();
        ASSERT_TRUE(QTest::qWaitFor([&] { return st.state().cameraRecording; }, 5000));
        st.clock().toggleTimer(); // the clock runs: 2 s recorded
        QTest::qWait(2000);
        st.clock().toggleTimer(); // stopped: 3 s left out
        QTest::qWait(3000);
        st.clock().toggleTimer(); // running again: 2 s more
        QTest::qWait(2000);
        st.camera().stopCameraRecordingAndHandoff();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !st.state().isCameraMode; }, 15000))
            << st.state().cameraErrorText.value_or(QString()).toStdString();
        ASSERT_TRUE(st.state().lastLocalVideoPath.has_value());
        recording = *st.state().lastLocalVideoPath;
        EXPECT_EQ(QFileInfo(recording).absolutePath(),
                  QDir(st.autosave().appDataDir().recordingsPath()).absolutePath());
        // The match goes on in file mode on it.
        EXPECT_TRUE(QTest::qWaitFor([&] { return st.video().playerReady(); }, 10000));
        EXPECT_TRUE(QDir(dir.filePath("capture")).entryList(QDir::Files).isEmpty());
    }
    // GStreamer's streaming threads go back to a pool when their task ends, idle but still named
    // after it: those are stopped as they come, so that only a thread still at work is counted.
    (void)QTest::qWaitFor(
        [] {
            g_thread_pool_stop_unused_threads();
            return cameraThreads().isEmpty();
        },
        3000);
    EXPECT_EQ(cameraThreads().join(QLatin1Char(' ')).toStdString(), "");

    QByteArray probe;
    const QString error = run(QStringLiteral("ffprobe"),
                              {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
                               QStringLiteral("stream=codec_name:format=duration"), QStringLiteral("-of"),
                               QStringLiteral("default=nw=1:nk=1"), recording},
                              &probe);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    const QStringList lines = QString::fromUtf8(probe).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << probe.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("h264")));
    EXPECT_TRUE(lines.contains(QStringLiteral("aac")));
    EXPECT_NEAR(lines.last().toDouble(), 4.0, 0.3);

    // The bars scroll 2 px a frame at 1280 (1 px at 640), 30 frames a second: from 1 s into the
    // file to 3 s, the camera's own time went on 2 s plus the pause, about 5 s: 150 px, whichever
    // way they scroll. Without the pause left out it would be 60 px.
    const int shift = shiftBetween(topRowAt(recording, 1.0), topRowAt(recording, 3.0));
    const int moved = std::min(shift, 640 - shift);
    EXPECT_GE(moved, 135) << shift;
    EXPECT_LE(moved, 185) << shift;
}

} // namespace
} // namespace velorix::testing
