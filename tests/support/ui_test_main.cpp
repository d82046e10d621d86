// SPDX-License-Identifier: GPL-3.0-or-later
// main() of the widget tests: an offscreen QApplication with the app's fonts and theme.
#include "ui/theme/theme_setup.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    velorix::applyAppTheme();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
