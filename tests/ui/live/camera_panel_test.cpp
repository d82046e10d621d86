// SPDX-License-Identifier: GPL-3.0-or-later
// The camera panel of the live screen, through real clicks, on a camera whose steps the test
// answers.
#include "support/fakes/video_fakes.h"
#include "ui/live/camera_panel.h"
#include "ui/live/main_screen.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace velorix::testing {
namespace {

// Puts the live screen in a started match with a fake camera behind it. A click only asks the
// camera for something; the test then answers through cameras.last, with answerInit() for opening
// and answerStart() for recording. The panel can therefore be checked both while it waits and
// after the answer.
class CameraPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        screen.state().camera().detectCameras();
        screen.state().setup().setVideoSource(3);
        // Written straight into the state, which tells no one, so notifyChanged() must follow for
        // the widgets to catch up.
        screen.state().mutableStateForTests().matchStarted = true;
        screen.state().notifyChanged();
        screen.resize(1280, 800);
        screen.show();
        // visible() relies on isVisible(), which is false for every widget until the window is
        // shown.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
    }
    // Returns the first widget of that name and type on show, or null. Null also serves the tests
    // as proof that a view is absent.
    template <typename T> T *visible(const QString &name)
    {
        for (T *w : screen.findChildren<T *>(name))
            if (w->isVisible())
                return w;
        return nullptr;
    }
    // Declared before the screen, which takes its address, and so destroyed after it.
    FakeCameraService cameras;
    MainScreen screen{nullptr, &cameras};
};

TEST_F(CameraPanelTest, StartReadyAndRecordingViews)
{
    QPushButton *start = visible<QPushButton>(QStringLiteral("startCamera"));
    ASSERT_TRUE(start);
    EXPECT_EQ(start->text(), QStringLiteral("D\u00e9marrer la cam\u00e9ra"));
    // The camera has not answered yet: the same button must show the wait and refuse a second
    // press.
    QTest::mouseClick(start, Qt::LeftButton);
    EXPECT_EQ(start->text(), QStringLiteral("D\u00e9marrage..."));
    EXPECT_FALSE(start->isEnabled());
    EXPECT_TRUE(screen.findChild<BusyRing *>()->isVisible());

    // The picture is set before the camera answers, so it is already there when the preview
    // appears. Its pixels are left unset, as only the widgets are checked.
    cameras.last->frame = QImage(64, 36, QImage::Format_RGB32);
    cameras.last->answerInit();
    QPushButton *record = visible<QPushButton>(QStringLiteral("recordButton"));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->text(), QStringLiteral("Enregistrer"));
    EXPECT_FALSE(visible<QToolButton>(QStringLiteral("stopRecording")));

    // The recording view replaces the button only after answerStart(); the click alone is just the
    // request.
    QTest::mouseClick(record, Qt::LeftButton);
    cameras.last->answerStart();
    EXPECT_FALSE(record->isVisible());
    QToolButton *stop = visible<QToolButton>(QStringLiteral("stopRecording"));
    ASSERT_TRUE(stop);
    EXPECT_EQ(stop->toolTip(), QStringLiteral("Arr\u00eater l'enregistrement"));
    ASSERT_TRUE(visible<QLabel>(QStringLiteral("recordingElapsed")));
    QToolButton *clockButton = visible<QToolButton>(QStringLiteral("cameraClockButton"));
    ASSERT_TRUE(clockButton);
    EXPECT_EQ(clockButton->size(), QSize(80, 80));
    // The button over the picture drives the match clock itself, not a clock of the recording.
    QTest::mouseClick(clockButton, Qt::LeftButton);
    EXPECT_TRUE(screen.state().state().clockRunning);

    // No other video while the camera films: the positions it gave would be moved.
    QToolButton *associate = nullptr;
    // The title actions share one object name, so this one is told apart by its accessible name.
    for (QToolButton *b : screen.findChildren<QToolButton *>(QStringLiteral("titleAction")))
        if (b->accessibleName() == QStringLiteral("Associer / changer la vid\u00e9o"))
            associate = b;
    ASSERT_TRUE(associate);
    EXPECT_FALSE(associate->isEnabled());
    EXPECT_TRUE(associate->toolTip().contains(QStringLiteral("pendant l'enregistrement")));

    // The fake notes the call but does not finish the file, which holds the panel in the state
    // between the press and the end of the recording.
    QTest::mouseClick(stop, Qt::LeftButton);
    EXPECT_TRUE(cameras.calls.contains(QStringLiteral("stop")));
    EXPECT_FALSE(stop->isEnabled()); // until the file is finished
}

// A long error over the picture wraps within the panel instead of being cut to a strip.
TEST_F(CameraPanelTest, ALongErrorOverThePreviewWrapsWithinThePanel)
{
    QTest::mouseClick(visible<QPushButton>(QStringLiteral("startCamera")), Qt::LeftButton);
    cameras.last->answerInit();
    // The error is written into the state instead of provoked. Its repeated part is 31 characters
    // taken 8 times, 248 in all, too long for one line of the panel.
    screen.state().mutableStateForTests().cameraErrorText =
        QStringLiteral("Erreur cam\u00e9ra : ") +
        QStringLiteral("le p\u00e9riph\u00e9rique ne r\u00e9pond plus ").repeated(8);
    screen.state().notifyChanged();
    // Lets the event loop run the layout before sizes are measured.
    QTest::qWait(50);
    QLabel *error = visible<QLabel>(QStringLiteral("cameraError"));
    ASSERT_TRUE(error);
    auto *panel = screen.findChild<CameraPanel *>();
    // The label's corner is moved into the panel's coordinates, so both rectangles can be
    // compared.
    const QRect inPanel(error->mapTo(panel, QPoint(0, 0)), error->size());
    EXPECT_TRUE(panel->rect().contains(inPanel)) << inPanel.width() << " in " << panel->width();
    // heightForWidth() is the height the wrapped text needs at this width; anything less would cut
    // lines off.
    EXPECT_GE(error->height(), error->heightForWidth(error->width()));
    EXPECT_GT(error->height(), 3 * error->fontMetrics().height()) << "not wrapped onto several lines";
}

// After the camera failed mid-recording, the panel offers to film again: one press starts the
// camera and the recording.
TEST_F(CameraPanelTest, AfterACameraUnplugOnePressResumesTheRecording)
{
    QTest::mouseClick(visible<QPushButton>(QStringLiteral("startCamera")), Qt::LeftButton);
    cameras.last->answerInit();
    QTest::mouseClick(visible<QPushButton>(QStringLiteral("recordButton")), Qt::LeftButton);
    cameras.last->answerStart();
    // The recording ends from the camera's side, without a press on stop. That is what turns the
    // start button into an offer to resume.
    cameras.last->loseRecording({QString(), CameraError::other(QStringLiteral("rien \u00e0 garder"))});
    QPushButton *resume = visible<QPushButton>(QStringLiteral("startCamera"));
    ASSERT_TRUE(resume);
    EXPECT_EQ(resume->text(), QStringLiteral("Reprendre l'enregistrement"));
    EXPECT_TRUE(visible<QLabel>(QStringLiteral("cameraError"))
                    ->text()
                    .startsWith(QStringLiteral("Cam\u00e9ra d\u00e9connect\u00e9e")));

    // The first recording already left a "start" in the list. Clearing it proves that the one
    // checked below comes from the resume press.
    cameras.calls.clear();
    QTest::mouseClick(resume, Qt::LeftButton);
    // No press on the record button follows: once the camera is open, the panel must ask for the
    // recording by itself.
    cameras.last->answerInit();
    EXPECT_EQ(cameras.calls.last(), QStringLiteral("start"));
    // Refused (no room yet): the button over the preview still offers to resume.
    cameras.last->answerStart(CameraError::other(QStringLiteral("espace disque insuffisant")));
    // The camera is open now, so the offer has moved from the start button to the record button,
    // and the next press needs only answerStart().
    QPushButton *record = visible<QPushButton>(QStringLiteral("recordButton"));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->text(), QStringLiteral("Reprendre l'enregistrement"));
    QTest::mouseClick(record, Qt::LeftButton);
    cameras.last->answerStart();
    EXPECT_TRUE(visible<QToolButton>(QStringLiteral("stopRecording")));
}

TEST_F(CameraPanelTest, NoCameraShowsWhy)
{
    // Emptied after SetUp() had detected the cameras, so the message can only come from what the
    // press finds.
    cameras.cameras.clear();
    QTest::mouseClick(visible<QPushButton>(QStringLiteral("startCamera")), Qt::LeftButton);
    QLabel *error = visible<QLabel>(QStringLiteral("cameraError"));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->text(), QStringLiteral("Aucune cam\u00e9ra d\u00e9tect\u00e9e sur cet appareil."));
    // The button stays usable, so the user can plug a camera in and try again.
    EXPECT_TRUE(visible<QPushButton>(QStringLiteral("startCamera"))->isEnabled());
}

} // namespace
} // namespace velorix::testing
