// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/match_rig.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace velorix::testing {

// A match state on fakes whose app data folder is a throw-away folder: every flow writes files.
class LiveFlow : public ::testing::Test {
protected:
    void SetUp() override
    {
        qputenv("XDG_DATA_HOME", m_dir.path().toUtf8());
        ASSERT_TRUE(rig.state->autosave().initAppDir());
    }
    QTemporaryDir m_dir;
    Rig rig;
};

} // namespace velorix::testing
