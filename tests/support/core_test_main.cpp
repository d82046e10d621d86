// SPDX-License-Identifier: GPL-3.0-or-later
// main() of the core tests: a QCoreApplication, so timers and file APIs behave as in the app.
#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
