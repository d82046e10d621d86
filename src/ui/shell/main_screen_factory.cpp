// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/main_screen_factory.h"

#include "ui/live/main_screen.h"
#include "ui/shell/about_dialog.h"
#include "ui/shell/tutorial_dialog.h"

namespace velorix {

// Creates the main screen and connects its About and tutorial requests to their dialogs before
// starting it.
QWidget *makeMainScreen(QWidget *parent)
{
    auto *screen = new MainScreen(parent);
    QObject::connect(screen, &MainScreen::aboutRequested, screen, [screen] { showAbout(screen); });
    QObject::connect(screen, &MainScreen::tutorialRequested, screen,
                     [screen] { showTutorial(screen, screen->state().state().cameraRecordingSupported); });
    // Started last, so that a request raised during start-up already finds its connection.
    screen->state().startup();
    return screen;
}

} // namespace velorix
