// SPDX-License-Identifier: GPL-3.0-or-later
// A recording that ends by itself keeps its footage and says so at once: the camera unplugged
// (the test camera going after a number of pictures), the disk filling up (a small tmpfs).

#include "core/storage/atomic_file.h"
#include "ui/live/main_screen.h"
#include "ui/video/gst_camera.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <gst/gst.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <thread>
#include <vector>

namespace velorix::testing {
namespace {

const QString kTitle = QStringLiteral("\U0001F3F7\uFE0F Relance");

double probeDuration(const QString &file)
{
    QProcess p;
    p.start(QStringLiteral("ffprobe"),
            {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
             QStringLiteral("format=duration"), QStringLiteral("-of"), QStringLiteral("default=nw=1:nk=1"), file});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return -1;
    return p.readAllStandardOutput().trimmed().toDouble();
}

// A match in camera mode with the test camera, recording, its clock running.
struct Recording {
    explicit Recording(const QString &dataDir, const QString &captureDir)
        : cameras({.systemCameras = false, .testCamera = true, .recordingDir = captureDir})
    {
        qputenv("XDG_DATA_HOME", dataDir.toUtf8());
        screen = std::make_unique<MainScreen>(nullptr, &cameras);
        screen->resize(1280, 800);
        screen->show();
        MainScreenState &st = state();
        EXPECT_TRUE(st.autosave().initAppDir());
        st.camera().detectCameras();
        st.setup().setVideoSource(3);
        st.mutableStateForTests().matchStarted = true;
        st.notifyChanged();
    }
    MainScreenState &state() { return screen->state(); }
    bool start()
    {
        MainScreenState &st = state();
        st.camera().initCamera();
        if (!QTest::qWaitFor([&] { return st.camera().camera() != nullptr; }, 30000))
            return false;
        st.camera().startCameraRecording();
        if (!QTest::qWaitFor([&] { return st.state().cameraRecording || st.state().cameraErrorText; }, 10000))
            return false;
        if (!st.state().cameraRecording)
            return false;
        if (!st.state().clockRunning)
            st.clock().toggleTimer();
        return true;
    }
    // The fault told, the footage kept as the match's video, the camera let go in camera mode.
    void expectKeptAfter(const QString &told)
    {
        MainScreenState &st = state();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !st.state().cameraRecording; }, 60000));
        EXPECT_EQ(st.state().cameraErrorText.value_or(QString()), told);
        EXPECT_EQ(st.camera().camera(), nullptr);
        EXPECT_TRUE(st.state().isCameraMode);
        ASSERT_TRUE(QTest::qWaitFor([&] { return st.state().lastLocalVideoPath.has_value(); }, 60000));
        EXPECT_GT(probeDuration(*st.state().lastLocalVideoPath), 1.0);
        // An action tagged once the video stopped is kept, without a position.
        st.tagging().recordActionForPlayer(kTitle, true, 7);
        ASSERT_FALSE(st.state().events.isEmpty());
        EXPECT_FALSE(st.state().events.last().videoPositionMs().has_value());
    }

    GstCameraService cameras;
    std::unique_ptr<MainScreen> screen;
};

// Presses the button reading `text` of the next modal dialog, as soon as it shows.
void answerWhenAsked(QObject *owner, const QString &text)
{
    auto *poll = new QTimer(owner);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, text] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>())
            if (button->text() == text) {
                poll->stop();
                button->click();
                return;
            }
    });
    poll->start(50);
}

// Leaving a match while it is filmed asks first; "Rester" changes nothing, "Arrêter et garder la
// vidéo" hands the video to the match and saves it with it before leaving.
TEST(CameraLeave, LeavingMidRecordingAsksThenKeepsTheVideoWithTheMatch)
{
    if (QStandardPaths::findExecutable(QStringLiteral("ffprobe")).isEmpty())
        GTEST_SKIP() << "ffmpeg is not installed";
    enum class Way { Home, CloseWindow };
    const struct {
        Way way;
        bool stop;
    } cases[] = {{Way::Home, false}, {Way::Home, true}, {Way::CloseWindow, false}, {Way::CloseWindow, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.way == Way::Home ? "home" : "close") << (c.stop ? " stop" : " stay"));
        QTemporaryDir dir;
        Recording rec(dir.filePath("data"), dir.filePath("capture"));
        ASSERT_TRUE(rec.start());
        MainScreenState &st = rec.state();
        st.tagging().recordActionForPlayer(kTitle, true, 7);
        QTest::qWait(1500);
        answerWhenAsked(rec.screen.get(),
                        c.stop ? QStringLiteral("Arr\u00eater et garder la vid\u00e9o") : QStringLiteral("Rester"));
        if (c.way == Way::Home)
            st.clock().confirmReturnHome();
        else
            rec.screen->close();
        if (!c.stop) {
            QTest::qWait(300);
            EXPECT_TRUE(st.state().cameraRecording);
            EXPECT_TRUE(st.state().matchStarted);
            EXPECT_TRUE(rec.screen->isVisible());
            continue;
        }
        // Saved with its video: in the library after going home, in the autosave after closing.
        const QString saved =
            c.way == Way::Home ? dir.filePath("data/Velorix/saved_matches") : dir.filePath("data/Velorix");
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                for (const QFileInfo &f : QDir(saved).entryInfoList({QStringLiteral("*.json")}, QDir::Files)) {
                    const auto bytes = readWholeFile(f.filePath());
                    if (bytes && bytes->contains("recordings/match_"))
                        return true;
                }
                return false;
            },
            60000));
        EXPECT_FALSE(st.state().cameraRecording);
        EXPECT_EQ(st.camera().camera(), nullptr) << "nothing records in the background";
        EXPECT_EQ(st.state().matchStarted, c.way == Way::CloseWindow);
        EXPECT_TRUE(QDir(dir.filePath("capture")).entryList({QStringLiteral("*.mkv")}, QDir::Files).isEmpty());
    }
}

TEST(CameraUnplug, ACameraGoneMidRecordingKeepsTheFileAndCanBeStartedAgain)
{
    if (QStandardPaths::findExecutable(QStringLiteral("ffprobe")).isEmpty())
        GTEST_SKIP() << "ffmpeg is not installed";
    QTemporaryDir dir;
    qputenv("VELORIX_TEST_CAMERA_FAIL_AFTER", "150"); // 5 s of pictures
    Recording rec(dir.filePath("data"), dir.filePath("capture"));
    ASSERT_TRUE(rec.start());
    qunsetenv("VELORIX_TEST_CAMERA_FAIL_AFTER");
    rec.expectKeptAfter(
        QStringLiteral("Cam\u00e9ra d\u00e9connect\u00e9e : la vid\u00e9o jusqu'ici est conserv\u00e9e."));
    EXPECT_TRUE(QDir(dir.filePath("capture")).entryList({QStringLiteral("*.mkv")}, QDir::Files).isEmpty());
    // The camera back, "Reprendre l'enregistrement" starts it and records in one press.
    MainScreenState &st = rec.state();
    EXPECT_TRUE(st.state().cameraResumeOffered);
    st.camera().resumeCameraRecording();
    EXPECT_TRUE(QTest::qWaitFor([&] { return st.state().cameraRecording; }, 30000))
        << st.state().cameraErrorText.value_or(QString()).toStdString();
}

TEST(CameraDiskFull, AFullingDiskStopsTheRecordingInTimeAndKeepsTheFile)
{
    if (QStandardPaths::findExecutable(QStringLiteral("ffprobe")).isEmpty())
        GTEST_SKIP() << "ffmpeg is not installed";
    QTemporaryDir dir;
    const QString disk = dir.filePath("disk");
    QDir().mkpath(disk);
    QProcess mount;
    mount.start(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                          QStringLiteral("size=200m"), QStringLiteral("tmpfs"), disk});
    if (!mount.waitForFinished(10000) || mount.exitCode() != 0)
        GTEST_SKIP() << "a tmpfs cannot be mounted here: " << mount.readAllStandardError().toStdString();
    const auto unmount = qScopeGuard([&] {
        QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), disk});
    });
    const QString filler = disk + QStringLiteral("/filler");
    {
        Recording rec(disk + QStringLiteral("/data"), disk + QStringLiteral("/capture"));
        ASSERT_TRUE(rec.start());
        // The rest of the disk taken by something else, but 22 MB.
        const qint64 take = QStorageInfo(disk).bytesAvailable() - (22LL << 20);
        ASSERT_EQ(QProcess::execute(QStringLiteral("fallocate"), {QStringLiteral("-l"), QString::number(take), filler}),
                  0);
        rec.expectKeptAfter(QStringLiteral(
            "Disque presque plein : enregistrement arr\u00eat\u00e9, la vid\u00e9o jusqu'ici est conserv\u00e9e."));

        // With less than 5 minutes' worth of room, recording does not start, and says why.
        MainScreenState &st = rec.state();
        st.camera().initCamera();
        ASSERT_TRUE(QTest::qWaitFor([&] { return st.camera().camera() != nullptr; }, 30000));
        st.camera().startCameraRecording();
        ASSERT_TRUE(QTest::qWaitFor([&] { return st.state().cameraErrorText.has_value(); }, 10000));
        EXPECT_TRUE(st.state().cameraErrorText->contains(QStringLiteral("minute(s)")))
            << st.state().cameraErrorText->toStdString();
        EXPECT_FALSE(st.state().cameraRecording);

        QFile::remove(filler); // room again: recording starts
        st.camera().startCameraRecording();
        EXPECT_TRUE(QTest::qWaitFor([&] { return st.state().cameraRecording; }, 10000));
    }
}

// Stop ends the file by the end of stream, not by the clock: with every core taken by busy loops
// (the encoder seconds behind), whatever was filmed up to the press is still in the file.
TEST(CameraLoadedStop, UnderACpuHogEveryPictureFilmedBeforeTheStopIsInTheFile)
{
    if (QStandardPaths::findExecutable(QStringLiteral("ffprobe")).isEmpty())
        GTEST_SKIP() << "ffmpeg is not installed";
    // A laptop's two cores: every thread started from now on (the camera's, the loops') shares them.
    cpu_set_t all;
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    cpu_set_t two;
    CPU_ZERO(&two);
    for (int cpu = 0, kept = 0; cpu < CPU_SETSIZE && kept < 2; ++cpu)
        if (CPU_ISSET(cpu, &all)) {
            CPU_SET(cpu, &two);
            ++kept;
        }
    ASSERT_EQ(sched_setaffinity(0, sizeof two, &two), 0);
    const auto allCores = qScopeGuard([&] { sched_setaffinity(0, sizeof all, &all); });
    QTemporaryDir dir;
    Recording rec(dir.filePath("data"), dir.filePath("capture"));
    ASSERT_TRUE(rec.start());
    MainScreenState &st = rec.state();
    std::atomic<bool> hogging{true};
    std::vector<std::thread> hogs;
    for (int i = 0; i < 12; ++i)
        hogs.emplace_back([&hogging] {
            volatile quint64 spin = 0;
            while (hogging.load(std::memory_order_relaxed))
                spin = spin + 1;
        });
    const auto stopHogs = qScopeGuard([&] {
        hogging = false;
        for (std::thread &t : hogs)
            t.join();
    });
    QTest::qWait(4000);
    const qint64 filmed = *st.video().currentVideoPositionMs();
    st.camera().stopCameraRecordingAndHandoff();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !st.state().isCameraMode; }, 60000))
        << st.state().cameraErrorText.value_or(QString()).toStdString();
    const double duration = probeDuration(*st.state().lastLocalVideoPath);
    EXPECT_GE(duration, double(filmed) / 1000.0 - 0.3) << "filmed " << filmed << " ms";
}

// A camera the user may not open says so in the coach's words, whichever way GStreamer reports
// it; a microphone refused is told apart; other errors keep their own text.
TEST(CameraAccess, APermissionRefusalIsAccessRefusedWhicheverWayItIsReported)
{
    ASSERT_TRUE(gst_init_check(nullptr, nullptr, nullptr));
    g_autoptr(GstElement) mic = gst_element_factory_make("audiotestsrc", "mic");
    g_autoptr(GstElement) camera = gst_element_factory_make("videotestsrc", "camera");
    const QString denied = CameraPart::describeCameraError(CameraError::service(camera_codes::kAccessDenied));
    const struct {
        GstResourceError code;
        const char *debug;
        GstElement *from;
        QString told;
    } cases[] = {
        {GST_RESOURCE_ERROR_NOT_AUTHORIZED, nullptr, camera, denied},
        {GST_RESOURCE_ERROR_OPEN_READ_WRITE,
         "../sys/v4l2/v4l2_calls.c(637): gst_v4l2_open (): system error: Permission denied", camera, denied},
        {GST_RESOURCE_ERROR_OPEN_READ, "system error: Permission denied", mic,
         CameraPart::describeCameraError(CameraError::service(camera_codes::kAudioAccessDenied))},
        {GST_RESOURCE_ERROR_OPEN_READ_WRITE, "system error: No such file or directory", camera,
         QStringLiteral("Erreur cam\u00e9ra : Could not open device.")},
    };
    for (const auto &c : cases) {
        g_autoptr(GError) error = g_error_new_literal(GST_RESOURCE_ERROR, c.code, "Could not open device.");
        g_autoptr(GstMessage) message = gst_message_new_error(GST_OBJECT(c.from), error, c.debug);
        EXPECT_EQ(CameraPart::describeCameraError(cameraErrorOf(message, mic)), c.told) << (c.debug ? c.debug : "");
    }
}

} // namespace
} // namespace velorix::testing
