// SPDX-License-Identifier: GPL-3.0-or-later
// The app as the camera kill test kills it: a match filmed with the test camera into the folder
// given as its argument, an action tagged every 1.5 s and said on the output, until it is killed.

#include "ui/live/main_screen.h"
#include "ui/theme/theme_setup.h"
#include "ui/video/gst_camera.h"

#include <QApplication>
#include <QDateTime>
#include <QTest>
#include <QTextStream>

int main(int argc, char **argv)
{
    using namespace velorix;
    QApplication app(argc, argv);
    applyAppTheme();
    QTextStream out(stdout);
    if (argc != 2) {
        out << "usage: camera_kill_child FOLDER" << Qt::endl;
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    GstCameraService cameras({.systemCameras = false, .testCamera = true, .recordingDir = folder + "/capture"});
    MainScreen screen(nullptr, &cameras);
    screen.resize(1280, 800);
    screen.show();
    MainScreenState &st = screen.state();
    if (!st.autosave().initAppDir())
        return 1;
    st.camera().detectCameras();
    st.setup().setVideoSource(3);
    st.mutableStateForTests().matchStarted = true;
    st.notifyChanged();
    st.camera().initCamera();
    if (!QTest::qWaitFor([&] { return st.camera().camera() != nullptr; }, 30000))
        return 1;
    st.camera().startCameraRecording();
    if (!QTest::qWaitFor([&] { return st.state().cameraRecording; }, 10000))
        return 1;
    st.clock().toggleTimer();
    out << "recording " << QDateTime::currentMSecsSinceEpoch() << Qt::endl;
    for (int i = 0;; ++i) {
        QTest::qWait(1500);
        st.tagging().recordActionForPlayer(QStringLiteral("\U0001F3F7\uFE0F Relance"), true, 7);
        out << "tagged " << (i + 1) << Qt::endl;
    }
}
