// SPDX-License-Identifier: GPL-3.0-or-later
// A camera recording survives the app being killed: a child process records with the test camera
// and is killed (SIGKILL, or SIGTERM as sent at logout); the next start repairs the recording, hands it to the match,
// and every action's position still lands on the picture it was tagged on.

#include "core/match/capture_files.h"
#include "core/storage/atomic_file.h"
#include "ui/live/main_screen.h"
#include "ui/video/gst_camera.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QTimer>
#include <csignal>
#include <gtest/gtest.h>

namespace velorix::testing {
namespace {

QString run(const QString &program, const QStringList &args, QByteArray *out = nullptr)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000))
        return QStringLiteral("%1 did not finish").arg(program);
    if (out)
        *out = p.readAllStandardOutput();
    return p.exitCode() == 0 ? QString() : QString::fromUtf8(p.readAllStandardError());
}

double probeDuration(const QString &file)
{
    QByteArray out;
    const QString error =
        run(QStringLiteral("ffprobe"),
            {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
             QStringLiteral("format=duration"), QStringLiteral("-of"), QStringLiteral("default=nw=1:nk=1"), file},
            &out);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    return out.trimmed().toDouble();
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

// How far the bars moved from `a` to `b`, in pixels of the 640-wide row, the shorter way round.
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
    return std::min(best, 640 - best);
}

// Answers the recovery dialog with "Reprendre ce match" as soon as it shows.
void resumeWhenAsked(QObject *owner)
{
    auto *poll = new QTimer(owner);
    QObject::connect(poll, &QTimer::timeout, poll, [poll] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>())
            if (button->text() == QStringLiteral("Reprendre ce match")) {
                poll->stop();
                button->click();
                return;
            }
    });
    poll->start(50);
}

void killMidRecordingAndRestart(int signal);

TEST(CameraKill, ARecordingKilledMidwayIsRepairedAtTheNextStartAndItsJumpsLandRight)
{
    if (QStandardPaths::findExecutable(QStringLiteral("ffprobe")).isEmpty())
        GTEST_SKIP() << "ffmpeg is not installed";
    for (const int signal : {SIGKILL, SIGTERM}) {
        SCOPED_TRACE(::testing::Message() << "signal " << signal);
        killMidRecordingAndRestart(signal);
    }
}

void killMidRecordingAndRestart(int signal)
{
    QTemporaryDir dir;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), dir.filePath(QStringLiteral("cache")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.start(QStringLiteral(VELORIX_CAMERA_KILL_CHILD), {dir.path()});
    ASSERT_TRUE(child.waitForStarted(10000));

    qint64 startedAt = 0;
    QByteArray output;
    const bool tagged = QTest::qWaitFor(
        [&] {
            child.waitForReadyRead(100);
            output += child.readAllStandardOutput();
            const qsizetype at = output.indexOf("recording ");
            if (at >= 0 && !startedAt)
                startedAt = output.mid(at + 10, 13).toLongLong();
            return output.contains("tagged 4\n") || child.state() != QProcess::Running;
        },
        120000);
    ASSERT_TRUE(tagged && child.state() == QProcess::Running)
        << output.toStdString() << child.readAllStandardError().toStdString();
    QTest::qWait(700);
    ::kill(pid_t(child.processId()), signal); // nothing of the app runs any more
    const qint64 killedAt = QDateTime::currentMSecsSinceEpoch();
    ASSERT_TRUE(child.waitForFinished(10000));
    ASSERT_EQ(child.exitStatus(), QProcess::CrashExit);
    const double recorded = double(killedAt - startedAt) / 1000.0;

    qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toUtf8());
    qputenv("XDG_CACHE_HOME", dir.filePath(QStringLiteral("cache")).toUtf8());
    GstCameraService cameras({.systemCameras = false, .testCamera = true, .recordingDir = dir.filePath("capture")});
    MainScreen screen(nullptr, &cameras);
    screen.resize(1280, 800);
    screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
    MainScreenState &st = screen.state();
    resumeWhenAsked(&screen);
    st.startup();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return st.state().lastLocalVideoPath.has_value() &&
                   !QFileInfo::exists(recordingInProgressPath(st.autosave().appDataDir().path()));
        },
        60000))
        << "the recording was not handed to the restored match";
    const QString video = *st.state().lastLocalVideoPath;
    EXPECT_EQ(QFileInfo(video).absolutePath(), QDir(st.autosave().appDataDir().recordingsPath()).absolutePath());
    EXPECT_TRUE(QDir(dir.filePath("capture")).entryList(QDir::Files).isEmpty()) << "the capture was left behind";
    EXPECT_TRUE(QTest::qWaitFor([&] { return st.video().playerReady(); }, 20000));

    // Kept up to the last 2 s at most.
    const double duration = probeDuration(video);
    EXPECT_GE(duration, recorded - 2.0) << "recorded " << recorded;
    EXPECT_LE(duration, recorded + 0.5) << "recorded " << recorded;

    // The autosave carried the actions; from one to the next, the bars moved as far as the
    // positions say (30 frames a second, 1 px a frame at 640).
    const QList<MatchEvent> &events = st.state().events;
    ASSERT_GE(events.size(), 4);
    for (qsizetype i = 1; i < events.size(); ++i) {
        ASSERT_TRUE(events[i - 1].videoPositionMs() && events[i].videoPositionMs());
        const double a = double(*events[i - 1].videoPositionMs()) / 1000.0;
        const double b = double(*events[i].videoPositionMs()) / 1000.0;
        if (b > duration - 0.2)
            break; // past what the kill left
        const int expected = int((b - a) * 30.0 + 0.5);
        EXPECT_NEAR(shiftBetween(topRowAt(video, a), topRowAt(video, b)), std::min(expected, 640 - expected), 8)
            << "between actions " << i - 1 << " and " << i;
    }
    // The autosave now names the handed-over file.
    const auto autosave = readWholeFile(st.autosave().autosaveFile());
    ASSERT_TRUE(autosave);
    EXPECT_TRUE(autosave->contains(QFileInfo(video).fileName().toUtf8()));
}

// A recording of the capture folder that no match refers to (its match was not taken back, or
// its hand-off never came) is offered at start, never deleted unasked; each answer does what it
// says, and a file the match refers to is not asked about.
TEST(CameraOrphan, ARecordingNoMatchRefersToIsOfferedAtStartAndEachAnswerHolds)
{
    if (QStandardPaths::findExecutable(QStringLiteral("ffprobe")).isEmpty())
        GTEST_SKIP() << "ffmpeg is not installed";
    const struct {
        QString answer;
        bool matchOpen;
    } cases[] = {{QStringLiteral("Supprimer"), false},
                 {QStringLiteral("Garder dans le dossier"), false},
                 {QStringLiteral("Rattacher au match"), true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer.toStdString());
        QTemporaryDir dir;
        qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toUtf8());
        const QString folder = dir.filePath(QStringLiteral("capture"));
        QDir().mkpath(folder);
        const QString orphan = folder + QStringLiteral("/camera_1767261600000.mkv");
        const QString referred = folder + QStringLiteral("/camera_1767261700000.mkv");
        for (const QString &file : {orphan, referred})
            ASSERT_EQ(
                run(QStringLiteral("gst-launch-1.0"),
                    QProcess::splitCommand(
                        QStringLiteral("-q videotestsrc num-buffers=60 ! video/x-raw,width=320,height=180,"
                                       "framerate=30/1 ! x264enc tune=zerolatency ! h264parse ! matroskamux ! filesink "
                                       "location=%1")
                            .arg(file))),
                QString());

        GstCameraService cameras({.systemCameras = false, .testCamera = true, .recordingDir = folder});
        MainScreen screen(nullptr, &cameras);
        screen.show();
        MainScreenState &st = screen.state();
        ASSERT_TRUE(st.autosave().initAppDir());
        st.mutableStateForTests().matchStarted = c.matchOpen;
        st.mutableStateForTests().lastLocalVideoPath = referred;
        QStringList asked;
        auto *poll = new QTimer(&screen);
        QObject::connect(poll, &QTimer::timeout, poll, [&asked, answer = c.answer] {
            QWidget *dialog = QApplication::activeModalWidget();
            if (!dialog)
                return;
            QStringList texts;
            for (QLabel *label : dialog->findChildren<QLabel *>())
                texts << label->text();
            asked << texts.join(QLatin1Char('|'));
            // The case's answer to the first; any later one is kept.
            const QString given = asked.size() == 1 ? answer : QStringLiteral("Garder dans le dossier");
            for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>())
                if (button->text() == given)
                    return button->click();
            dialog->close();
        });
        poll->start(50);
        st.findChild<CaptureRecovery *>()->run();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !asked.isEmpty(); }, 5000));
        QTest::qWait(300);

        ASSERT_FALSE(asked.isEmpty());
        EXPECT_TRUE(asked[0].contains(
            QStringLiteral("Une vid\u00e9o de match non rattach\u00e9e a \u00e9t\u00e9 trouv\u00e9e")));
        EXPECT_TRUE(asked[0].contains(QStringLiteral("camera_1767261600000.mkv"))) << asked[0].toStdString();
        EXPECT_TRUE(QFileInfo::exists(referred));
        if (c.answer == QStringLiteral("Supprimer")) {
            EXPECT_FALSE(QFileInfo::exists(orphan));
            EXPECT_EQ(asked.size(), 1) << asked.join(QLatin1Char('\n')).toStdString();
        } else if (c.answer == QStringLiteral("Garder dans le dossier")) {
            EXPECT_TRUE(QFileInfo::exists(orphan));
            EXPECT_EQ(asked.size(), 1) << "kept: not asked again at this start";
        } else {
            ASSERT_TRUE(QTest::qWaitFor([&] { return !QFileInfo::exists(orphan); }, 30000));
            ASSERT_TRUE(st.state().lastLocalVideoPath.has_value());
            EXPECT_EQ(QFileInfo(*st.state().lastLocalVideoPath).absolutePath(),
                      QDir(st.autosave().appDataDir().recordingsPath()).absolutePath());
            EXPECT_NEAR(probeDuration(*st.state().lastLocalVideoPath), 2.0, 0.2);
            // The one it named before is no longer the match's: it is offered in its turn.
            EXPECT_TRUE(QTest::qWaitFor([&] { return asked.size() == 2; }, 5000));
            EXPECT_TRUE(QFileInfo::exists(referred));
        }
    }
}

} // namespace
} // namespace velorix::testing
