// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A match state wired to fakes, with its app data folder in a fresh temporary folder.

#include "support/file_helpers.h"
#include "support/match_rig.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace velorix::testing {

// Points HOME and XDG_DATA_HOME into a temporary folder, then makes a Rig; the app data
// folder is resolved unless the test asks otherwise.
class StorageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_tmp.isValid());
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_tmp.filePath(QStringLiteral("data"))));
        qputenv("HOME", QFile::encodeName(m_tmp.filePath(QStringLiteral("home"))));
        QDir().mkpath(m_tmp.filePath(QStringLiteral("home")));
        rig = std::make_unique<Rig>();
        if (resolveAppDir()) {
            ASSERT_TRUE(st().autosave().initAppDir());
        }
    }
    virtual bool resolveAppDir() const { return true; }

    MainScreenState &st() { return *rig->state; }
    MatchState &s() { return rig->s(); }
    QString appDir() const { return m_tmp.filePath(QStringLiteral("data/Velorix")); }
    QString homeDir() const { return m_tmp.filePath(QStringLiteral("home")); }
    QString libraryFile(const QString &id) const { return appDir() + QStringLiteral("/saved_matches/") + id + ".json"; }
    QString autosave() const { return appDir() + QStringLiteral("/autosave_match.json"); }
    QStringList libraryFiles() const
    {
        return QDir(appDir() + QStringLiteral("/saved_matches")).entryList(QDir::Files, QDir::Name);
    }
    QStringList appDirFiles() const { return QDir(appDir()).entryList(QDir::Files, QDir::Name); }

    // A launched match with one goal each way.
    void startedMatch()
    {
        s().matchStarted = true;
        s().homeNameField = QStringLiteral("Orvane");
        s().awayNameField = QStringLiteral("Rivals");
        s().homeRoster = {7, 9};
        s().events = {goalEvent(kTeamHome, 7, 65000), goalEvent(kTeamAway, 3, 130000)};
        s().homeScore = 1;
        s().awayScore = 1;
        s().matchClockMs = 131000;
    }

    QTemporaryDir m_tmp;
    std::unique_ptr<Rig> rig;
};

} // namespace velorix::testing
