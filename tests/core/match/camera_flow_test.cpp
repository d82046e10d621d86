// SPDX-License-Identifier: GPL-3.0-or-later
// Camera mode on a fake camera: starting it, the recording following the clock, the hand-off of
// the file at the end.
#include "live_flow_fixture.h"
#include "support/file_helpers.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <gtest/gtest.h>

using namespace velorix;
using namespace velorix::testing;
using namespace std::chrono_literals;

namespace {

// Plays the camera by hand: the fake controller answers the start of the camera, the start of a
// recording and its stop only when a test tells it to, so the states in between can be checked.
// The part goes from initCamera() to a ready controller, then to a recording that pauses and
// resumes with the match clock; at the stop the file moves to the recordings folder and the match
// goes on in file mode. st() shows the flags and texts the coach sees, and rig.camera.calls the
// order of the calls made on the camera.
class CameraFlow : public LiveFlow {
protected:
    void SetUp() override
    {
        LiveFlow::SetUp();
        // The tests begin with a match under way; the start-up test sets this back to false.
        rig.s().matchStarted = true;
    }
    CameraPart &camera() { return rig.state->camera(); }
    const MatchState &st() { return rig.state->state(); }
    // A file standing for what the camera recorded, outside the app's folder.
    QString recordedFile()
    {
        const QString path = m_recorded.filePath(QStringLiteral("capture.mp4"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("mp4");
        return path;
    }
    QString recordingsDir() { return rig.state->autosave().appDataDir().recordingsPath(); }
    QTemporaryDir m_recorded;
};

CameraDescription cam(const QString &id, CameraFacing facing)
{
    return {id, id, facing};
}

TEST_F(CameraFlow, TheBackCameraIsChosenElseTheFirst)
{
    // A front camera is taken when it is alone, a back camera wins although it is listed second,
    // and with two external ones the first in the list is taken. The order counts only when no
    // camera faces back.
    const struct {
        QList<CameraDescription> cameras;
        QString chosen;
    } cases[] = {
        {{cam(QStringLiteral("front"), CameraFacing::Front)}, QStringLiteral("front")},
        {{cam(QStringLiteral("front"), CameraFacing::Front), cam(QStringLiteral("back"), CameraFacing::Back)},
         QStringLiteral("back")},
        {{cam(QStringLiteral("usb"), CameraFacing::External), cam(QStringLiteral("hdmi"), CameraFacing::External)},
         QStringLiteral("usb")},
    };
    for (const auto &c : cases) {
        Rig r;
        r.camera.cameras = c.cameras;
        // The controller is created before initCamera() returns, so the choice can be read without
        // answering the start.
        r.state->camera().initCamera();
        ASSERT_EQ(r.camera.created.size(), 1);
        EXPECT_EQ(r.camera.created.first().id, c.chosen);
        // The first call logged carries the whole request: for the back camera it reads
        // create:back|high|audio.
        EXPECT_EQ(r.camera.calls.first(), QStringLiteral("create:%1|high|audio").arg(c.chosen));
    }
}

TEST_F(CameraFlow, CameraModeIsOfferedOnlyWhenACameraIsFoundAtStartUp)
{
    rig.camera.cameras.clear();
    camera().detectCameras();
    // 3 asks for camera mode. With no camera found the request has no effect; the same call
    // further down, after a search that finds one, switches the mode on.
    rig.state->setup().setVideoSource(3);
    EXPECT_FALSE(st().cameraRecordingSupported);
    EXPECT_FALSE(st().isCameraMode);

    rig.camera.cameras = {cam(QStringLiteral("usb"), CameraFacing::External)};
    camera().detectCameras();
    rig.state->setup().setVideoSource(3);
    EXPECT_TRUE(st().isCameraMode);
    EXPECT_EQ(rig.state->setup().videoSourceValue(), 3);
}

// The window paints first: the search for cameras starts after the first frame, and "Caméra" is
// offered once it answers. An answer that comes after the screen is gone is dropped.
TEST_F(CameraFlow, AtStartUpTheCamerasAreLookedForAfterTheFirstFrame)
{
    rig.s().matchStarted = false;
    rig.camera.answerLater = true;
    rig.state->startup();
    EXPECT_FALSE(rig.camera.pendingFind);
    rig.screen.runFrame();
    ASSERT_TRUE(rig.camera.pendingFind);
    EXPECT_FALSE(st().cameraRecordingSupported);
    rig.camera.answerFind();
    EXPECT_TRUE(st().cameraRecordingSupported);

    // The other direction: a search that finds nothing withdraws the offer, and also leaves camera
    // mode if the match was in it.
    rig.camera.cameras.clear();
    rig.s().isCameraMode = true;
    camera().findCameras();
    rig.camera.answerFind();
    EXPECT_FALSE(st().cameraRecordingSupported);
    EXPECT_FALSE(st().isCameraMode);

    Rig gone;
    gone.camera.answerLater = true;
    gone.state->camera().findCameras();
    // The state goes while the search is still pending, and the fake camera, which outlives it,
    // holds the answer to give.
    gone.state.reset();
    gone.camera.answerFind(); // nothing left to tell: no effect, no crash
}

TEST_F(CameraFlow, ASecondPressWhileStartingDoesNothing)
{
    camera().initCamera();
    EXPECT_TRUE(st().cameraStarting);
    // Two presses too many are tried, one while the camera is starting and one after it has
    // started. Either could otherwise create a second controller for the same camera.
    camera().initCamera();
    EXPECT_EQ(rig.camera.created.size(), 1);
    rig.camera.last->answerInit();
    EXPECT_FALSE(st().cameraStarting);
    ASSERT_NE(camera().camera(), nullptr);
    camera().initCamera(); // started: nothing either
    EXPECT_EQ(rig.camera.created.size(), 1);
}

TEST_F(CameraFlow, StartFailuresAreToldInTheNoCameraView)
{
    rig.camera.cameras.clear();
    camera().initCamera();
    EXPECT_FALSE(st().cameraStarting);
    EXPECT_EQ(st().cameraErrorText, QStringLiteral("Aucune cam\u00e9ra d\u00e9tect\u00e9e sur cet appareil."));

    rig.camera.cameras = {cam(QStringLiteral("usb"), CameraFacing::External)};
    camera().initCamera();
    EXPECT_FALSE(st().cameraErrorText.has_value()); // cleared while it starts
    // The failure comes after the controller was created. It must not be kept, or the next
    // initCamera() would take the camera for a started one and do nothing.
    rig.camera.last->answerInit(CameraError::service(QStringLiteral("CameraAccessDenied")));
    EXPECT_EQ(camera().camera(), nullptr);
    EXPECT_FALSE(st().cameraStarting);
    EXPECT_TRUE(st().cameraErrorText->startsWith(QStringLiteral("Acc\u00e8s \u00e0 la cam\u00e9ra refus\u00e9")));
}

TEST_F(CameraFlow, ACameraThatNeverAnswersIsGivenUpAfterTheTimeLimit)
{
    // A part of its own with a short limit; the screen's part is never asked.
    CameraPart part(rig.s(), {rig.messages, rig.screen, rig.clock, &rig.camera, 30ms}, rig.state->autosave(),
                    rig.state->video(), rig.state->library(), [] {});
    part.initCamera();
    // A QPointer turns null when its object is deleted, so the end of the controller can be
    // checked below without touching freed memory.
    QPointer<FakeCameraController> controller = rig.camera.last;
    QEventLoop loop;
    // The limit runs in real time and not on rig.clock, which nobody advances here, so an event
    // loop has to turn. 200 ms leave ample room for the limit of 30 ms.
    QTimer::singleShot(200, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_FALSE(st().cameraStarting);
    EXPECT_EQ(part.camera(), nullptr);
    // The text gives the limit in whole seconds, so 30 ms read as 0.
    EXPECT_EQ(st().cameraErrorText,
              QStringLiteral("Erreur cam\u00e9ra : la cam\u00e9ra n'a pas d\u00e9marr\u00e9 en 0 secondes"));
    EXPECT_TRUE(rig.camera.calls.contains(QStringLiteral("release")));
    EXPECT_TRUE(controller.isNull()); // released, then gone
}

TEST_F(CameraFlow, AStartedCameraIsLetGoWhenTheScreenWentAway)
{
    camera().initCamera();
    // The screen goes away between the request and the answer. The camera then starts well, but
    // nobody is left to use it: keeping it would hold the device for nothing.
    rig.screen.shown = false;
    rig.camera.last->answerInit();
    EXPECT_EQ(camera().camera(), nullptr);
    EXPECT_TRUE(rig.camera.calls.contains(QStringLiteral("release")));
}

TEST(CameraErrors, EachErrorHasItsText)
{
    const QString denied = QStringLiteral(
        "Acc\u00e8s \u00e0 la cam\u00e9ra refus\u00e9. Active-le dans les r\u00e9glages syst\u00e8me de l'appareil.");
    // The codes for refused access and for a missing camera have fixed texts, and a description
    // given with them is not shown, as "ignored" proves. Any other code gives the general prefix
    // followed by the description, or by the code itself when there is none: busy alone ends in
    // "busy".
    const struct {
        CameraError error;
        QString text;
    } cases[] = {
        {CameraError::other(QStringLiteral("disque plein")), QStringLiteral("Erreur cam\u00e9ra : disque plein")},
        {CameraError::service(QStringLiteral("CameraAccessDenied")), denied},
        {CameraError::service(QStringLiteral("CameraAccessDeniedWithoutPrompt"), QStringLiteral("ignored")), denied},
        {CameraError::service(QStringLiteral("CameraAccessRestricted")), denied},
        {CameraError::service(QStringLiteral("AudioAccessDenied")),
         QStringLiteral("Acc\u00e8s au microphone refus\u00e9. Active-le dans les r\u00e9glages syst\u00e8me de "
                        "l'appareil.")},
        {CameraError::service(QStringLiteral("no_camera")),
         QStringLiteral("Aucune cam\u00e9ra d\u00e9tect\u00e9e sur cet appareil.")},
        {CameraError::service(QStringLiteral("busy"), QStringLiteral("p\u00e9riph\u00e9rique occup\u00e9")),
         QStringLiteral("Erreur cam\u00e9ra : p\u00e9riph\u00e9rique occup\u00e9")},
        {CameraError::service(QStringLiteral("busy")), QStringLiteral("Erreur cam\u00e9ra : busy")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CameraPart::describeCameraError(c.error), c.text) << c.error.code.toStdString();
}

TEST_F(CameraFlow, AFailedRecordingStartKeepsTheReadyView)
{
    // Without an argument the camera is ready but not recording; with true, as in later tests, a
    // recording already runs.
    FakeCameraController &controller = rig.cameraReady();
    camera().startCameraRecording();
    controller.answerStart(CameraError::service(QStringLiteral("IOError"), QStringLiteral("disque plein")));
    EXPECT_FALSE(st().cameraRecording);
    EXPECT_EQ(camera().camera(), &controller);
    EXPECT_EQ(st().cameraErrorText, QStringLiteral("Erreur cam\u00e9ra : disque plein"));
    // With no recording there is no position to give. A number here would tie an action to a
    // picture that was never taken.
    EXPECT_FALSE(rig.state->video().currentVideoPositionMs().has_value());

    // The same controller is asked again, since a refused recording does not cost the camera. The
    // success also clears the error text.
    camera().startCameraRecording();
    controller.answerStart();
    EXPECT_TRUE(st().cameraRecording);
    EXPECT_FALSE(st().cameraErrorText.has_value());
}

TEST_F(CameraFlow, ActionsGetTheRecordingTimeLessTheClockPauses)
{
    const qint64 tenOClock = 1767261600000; // 10:00:00
    rig.clock.ms = tenOClock;
    rig.cameraReady(true);
    rig.state->clock().toggleTimer(); // the clock starts with the recording
    rig.clock.ms = tenOClock + 5 * 60'000;
    rig.state->clock().toggleTimer(); // 10:05:00: stopped, the recording pauses
    rig.clock.ms = tenOClock + 6 * 60'000;
    // An action tagged while the clock stands still (a sanction, a 7 m throw) gets the last
    // recorded picture, the one the coach saw when play stopped.
    EXPECT_EQ(rig.state->video().currentVideoPositionMs(), 300'000);
    rig.clock.ms = tenOClock + 7 * 60'000;
    rig.state->clock().toggleTimer(); // 10:07:00: started, the recording resumes
    rig.clock.ms = tenOClock + 8 * 60'000;
    rig.state->tagging().recordActionForPlayer(QStringLiteral("\U0001F3F7\uFE0F Relance"), true, 7);
    ASSERT_EQ(st().events.size(), 1);
    // Eight minutes have passed since the recording began, two of them paused from 10:05 to 10:07:
    // 480,000 less 120,000 gives 360,000 ms.
    EXPECT_EQ(st().events.first().videoPositionMs(), 360'000);
    // Only the calls after "start" are compared. One pause and one resume are expected, so tagging
    // an action must not touch the camera.
    EXPECT_EQ(rig.camera.calls.mid(rig.camera.calls.indexOf(QStringLiteral("start")) + 1),
              (QStringList{QStringLiteral("pause"), QStringLiteral("resume")}));
}

TEST_F(CameraFlow, EndingTheMatchHandsTheRecordingOverBeforeTheLibrarySave)
{
    rig.clock.ms = 1767261600000;
    FakeCameraController &controller = rig.cameraReady(true);
    rig.state->clock().toggleTimer();
    rig.state->tagging().recordActionForPlayer(QStringLiteral("\U0001F3F7\uFE0F Relance"), true, 7);
    const QString recorded = recordedFile();

    // The clock stops at once, but the file exists only when the controller answers the stop. The
    // rest of the ending has to wait for that answer.
    rig.state->clock().endMatch();
    EXPECT_FALSE(st().clockRunning);
    ASSERT_TRUE(controller.waitingForStop());
    EXPECT_FALSE(rig.dialogs.asked.contains(QStringLiteral("name"))); // waits for the file

    // One second passes between the stop and its answer. The file is named after the time of the
    // answer, so a name taken at the request would be 1000 lower and the target would not be
    // found.
    rig.clock.ms += 1000;
    const QString target = QDir(recordingsDir()).filePath(QStringLiteral("match_%1.mp4").arg(rig.clock.ms));
    controller.answerStop({recorded, std::nullopt});

    EXPECT_TRUE(QFile::exists(target));
    EXPECT_FALSE(QFile::exists(recorded));
    EXPECT_TRUE(controller.released);
    EXPECT_EQ(camera().camera(), nullptr);
    EXPECT_FALSE(st().isCameraMode);
    // The player opens the file at its new place; the path the camera gave no longer exists.
    EXPECT_EQ(rig.videoPlayers.created, QStringList{QStringLiteral("file:") + target});
    // The library entry written at the end names the recording: the hand-off came first.
    const QList<LibraryEntry> saved = rig.state->library().listSavedMatches();
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved.first().lastLocalVideoPath, target);
    EXPECT_TRUE(rig.dialogs.asked.contains(QStringLiteral("name")));
    EXPECT_TRUE(rig.dialogs.asked.contains(QStringLiteral("export")));
}

TEST_F(CameraFlow, TheStopButtonHandsOverAndTheMatchGoesOnInFileMode)
{
    FakeCameraController &controller = rig.cameraReady(true);
    rig.state->clock().toggleTimer();
    rig.state->tagging().recordActionForPlayer(QStringLiteral("\U0001F3F7\uFE0F Relance"), true, 7);
    camera().stopCameraRecordingAndHandoff();
    camera().stopCameraRecordingAndHandoff(); // pressed again while the file is finished
    // The second press comes before the first stop is answered. Passing it on would ask the
    // controller to stop a recording that is already ending.
    EXPECT_EQ(rig.camera.calls.count(QStringLiteral("stop")), 1);
    controller.answerStop({recordedFile(), std::nullopt});

    EXPECT_TRUE(st().matchStarted);
    EXPECT_FALSE(st().isCameraMode || st().isLiveMode || st().isYoutubeMode);
    ASSERT_TRUE(st().lastLocalVideoPath.has_value());
    EXPECT_TRUE(st().lastLocalVideoPath->startsWith(recordingsDir() + QStringLiteral("/match_")));
    // The path has to be on disk too, and not just in memory, for the match to find its video
    // after a restart.
    EXPECT_EQ(readJson(rig.state->autosave().autosaveFile())["lastLocalVideoPath"].get<std::string>(),
              st().lastLocalVideoPath->toStdString());
    EXPECT_EQ(rig.state->library().listSavedMatches().size(), 1); // saved silently
    EXPECT_TRUE(rig.messages.shown.empty()) << rig.messages.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(CameraFlow, AFailedCopyKeepsTheCameraAndTheRecordedFile)
{
    FakeCameraController &controller = rig.cameraReady(true);
    // A file where the recordings folder should be: neither the folder nor the copy can be made.
    ASSERT_TRUE(writeFileAtomically(recordingsDir(), "x"));
    const QString recorded = recordedFile();
    camera().stopCameraRecordingAndHandoff();
    // The camera itself reports success; what fails is moving the file afterwards. So the
    // recording is over, while the controller and camera mode stay as they were.
    controller.answerStop({recorded, std::nullopt});

    ASSERT_EQ(rig.messages.shown.size(), 1u);
    EXPECT_TRUE(
        rig.messages.shown[0].text.startsWith(QStringLiteral("\u26A0\uFE0F Vid\u00e9o non sauvegard\u00e9e : ")));
    EXPECT_EQ(rig.messages.shown[0].color, 0xFFD32F2Fu);
    EXPECT_TRUE(st().cameraErrorText->startsWith(QStringLiteral("Vid\u00e9o non sauvegard\u00e9e : ")));
    EXPECT_EQ(camera().camera(), &controller);
    EXPECT_FALSE(controller.released);
    EXPECT_FALSE(st().cameraRecording);
    EXPECT_TRUE(st().isCameraMode);
    EXPECT_TRUE(QFile::exists(recorded));
    // No player is opened, because the match has not left camera mode.
    EXPECT_TRUE(rig.videoPlayers.created.isEmpty());
    // The match refers to the file where it stayed: saved from now on, it keeps its video.
    EXPECT_EQ(st().lastLocalVideoPath, recorded);
    EXPECT_EQ(readJson(rig.state->autosave().autosaveFile())["lastLocalVideoPath"].get<std::string>(),
              recorded.toStdString());
}

// The camera failed and its footage became the match's video; filmed again, the next file is
// kept beside it and the coach told where, the first stays the match's, and an action tagged
// meanwhile gets no position in a video that holds none of its pictures.
TEST_F(CameraFlow, FilmingAgainAfterAFaultKeepsTheFirstRecordingAsTheMatchVideo)
{
    FakeCameraController &controller = rig.cameraReady(true);
    QDir().mkpath(recordingsDir());
    const QString first = QDir(recordingsDir()).filePath(QStringLiteral("match_1.mp4"));
    ASSERT_TRUE(writeFileAtomically(first, "mp4"));
    rig.s().lastLocalVideoPath = first; // as the fault left it
    rig.state->clock().toggleTimer();
    rig.clock.ms += 5000;
    rig.state->tagging().recordActionForPlayer(QStringLiteral("\U0001F3F7\uFE0F Relance"), true, 7);
    ASSERT_EQ(st().events.size(), 1);
    // The recording has run for 5000 ms, but the match's video is already another file. Storing
    // that position would send the coach to an unrelated picture in match_1.mp4.
    EXPECT_FALSE(st().events.first().videoPositionMs().has_value());

    camera().stopCameraRecordingAndHandoff();
    controller.answerStop({recordedFile(), std::nullopt});
    EXPECT_EQ(st().lastLocalVideoPath, first);
    EXPECT_FALSE(st().isCameraMode);
    // The player gets the first recording, the one the match still refers to, and not the file
    // that was just finished.
    EXPECT_EQ(rig.videoPlayers.created, QStringList{QStringLiteral("file:") + first});
    const QStringList kept = QDir(recordingsDir()).entryList({QStringLiteral("match_*.mp4")}, QDir::Files);
    ASSERT_EQ(kept.size(), 2);
    // The new file is named after the clock, so it is picked out as the one of the two that is not
    // match_1.mp4.
    const QString second =
        QDir(recordingsDir()).filePath(kept.first() == QStringLiteral("match_1.mp4") ? kept.last() : kept.first());
    EXPECT_TRUE(rig.messages.texts().join(QLatin1Char('|')).contains(second))
        << rig.messages.texts().join('|').toStdString();
}

// The camera gone mid-recording: the footage is kept and "Reprendre l'enregistrement" offered
// until a recording runs again. One press starts the camera and records; a camera not back yet,
// one that fails to start or a recording refused (a disk still full) each keep the offer.
TEST_F(CameraFlow, CameraUnplugOffersToResumeAndOnePressStartsTheCameraAndRecords)
{
    FakeCameraController &controller = rig.cameraReady(true);
    EXPECT_FALSE(st().cameraResumeOffered);
    // The camera ends the recording by itself here, without a stop being asked for. The file it
    // hands in still becomes the match's video, and the controller is given up.
    controller.loseRecording({recordedFile(), std::nullopt});
    EXPECT_EQ(camera().camera(), nullptr);
    EXPECT_TRUE(st().cameraResumeOffered);
    EXPECT_TRUE(st().lastLocalVideoPath.has_value());

    rig.camera.cameras.clear();
    camera().resumeCameraRecording();
    EXPECT_EQ(st().cameraErrorText, QStringLiteral("Aucune cam\u00e9ra d\u00e9tect\u00e9e sur cet appareil."));
    EXPECT_TRUE(st().cameraResumeOffered);

    rig.camera.cameras = {cam(QStringLiteral("usb"), CameraFacing::External)};
    // The log is emptied before each attempt, so the exact lists below hold the calls of that
    // attempt alone.
    rig.camera.calls.clear();
    camera().resumeCameraRecording();
    rig.camera.last->answerInit(CameraError::other(QStringLiteral("occup\u00e9e")));
    // There is no "start" after the failed start of the camera: the recording that was waiting for
    // it is dropped, and the camera is released.
    EXPECT_EQ(rig.camera.calls, (QStringList{QStringLiteral("create:usb|high|audio"), QStringLiteral("initialize"),
                                             QStringLiteral("release")}));
    EXPECT_TRUE(st().cameraResumeOffered);

    rig.camera.calls.clear();
    camera().resumeCameraRecording();
    camera().resumeCameraRecording(); // pressed again while it starts: one camera, one recording
    rig.camera.last->answerInit();
    // "start" follows the camera's answer without another press: the request to record is
    // remembered while the camera starts.
    EXPECT_EQ(rig.camera.calls, (QStringList{QStringLiteral("create:usb|high|audio"), QStringLiteral("initialize"),
                                             QStringLiteral("start")}));
    // Only the recording is refused this time and the camera stays, which is why the next press
    // logs neither "create" nor "initialize".
    rig.camera.last->answerStart(CameraError::other(QStringLiteral("espace disque insuffisant")));
    EXPECT_FALSE(st().cameraRecording);
    EXPECT_TRUE(st().cameraResumeOffered);

    rig.camera.calls.clear();
    camera().resumeCameraRecording(); // the camera is there: recording only
    EXPECT_EQ(rig.camera.calls, QStringList{QStringLiteral("start")});
    rig.camera.last->answerStart();
    EXPECT_TRUE(st().cameraRecording);
    // The offer ends once the recording is confirmed, not when the button is pressed, so a refusal
    // in between cannot lose it.
    EXPECT_FALSE(st().cameraResumeOffered);
    EXPECT_FALSE(st().cameraErrorText.has_value());
}

TEST_F(CameraFlow, AFailedStopEndsTheRecordingAndSaysWhy)
{
    FakeCameraController &controller = rig.cameraReady(true);
    camera().stopCameraRecordingAndHandoff();
    // An empty path comes with the error, so there is no file to hand over. The controller and
    // camera mode are kept, and only the recording ends.
    controller.answerStop({QString(), CameraError::other(QStringLiteral("fichier illisible"))});
    EXPECT_FALSE(st().cameraRecording);
    EXPECT_EQ(st().cameraErrorText, QStringLiteral("Erreur cam\u00e9ra : fichier illisible"));
    EXPECT_EQ(camera().camera(), &controller);
    EXPECT_TRUE(st().isCameraMode);
}

TEST_F(CameraFlow, TheScreenGoingAwayReleasesARecordingCameraWithoutHandOff)
{
    rig.cameraReady(true);
    rig.camera.calls.clear();
    rig.state.reset();
    // "release" is the only call: no stop is requested, since the state that would receive the
    // file is being destroyed.
    EXPECT_EQ(rig.camera.calls, QStringList{QStringLiteral("release")});
    // The recordings folder was never made, which shows that no hand-off was begun.
    EXPECT_FALSE(QDir(m_dir.filePath(QStringLiteral("Velorix/recordings"))).exists());
}

} // namespace
