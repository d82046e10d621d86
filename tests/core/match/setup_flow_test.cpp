// SPDX-License-Identifier: GPL-3.0-or-later
// The setup part on its own: built with the autosave part it writes through and fakes for
// the rest, without the other parts of the match.
#include "core/match/setup_part.h"
#include "support/match_rig.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace velorix;
using namespace velorix::testing;

namespace {
class SetupFlow : public ::testing::Test {
protected:
    void SetUp() override
    {
        qputenv("XDG_DATA_HOME", m_dir.path().toUtf8());
        ASSERT_TRUE(autosave.initAppDir());
    }

    void add(bool isHome, const QString &text, bool goalie)
    {
        setup.setNumberInput(isHome, text);
        setup.addPlayerToRoster(isHome, goalie);
    }
    QString nameFile() const { return autosave.appDataDir().filePath(QStringLiteral("home_team_name.txt")); }

    QTemporaryDir m_dir;
    MatchState s;
    FakeMessages messages;
    FakeDialogs dialogs;
    FakeClock clock;
    AutosavePart autosave{s, clock, [] {}};
    SetupPart setup{s, messages, dialogs, autosave, [] {}};
};
} // namespace

TEST_F(SetupFlow, RosterIsNumericallySortedAndGoaliesFollowTheButtons)
{
    add(true, QStringLiteral("10"), false);
    add(true, QStringLiteral(" 3 "), true);
    add(true, QStringLiteral("+7"), false);
    add(true, QStringLiteral("-1"), false);  // no range check
    add(true, QStringLiteral("abc"), false); // silently ignored, input kept
    EXPECT_EQ(s.homeRoster, (QList<int>{-1, 3, 7, 10}));
    EXPECT_EQ(s.homeGoalies, QList<int>{3});
    EXPECT_EQ(s.homeNumberInput, QStringLiteral("abc"));
    EXPECT_TRUE(messages.shown.empty());

    // An existing number, even as goalkeeper: message, input kept, sets unchanged.
    add(true, QStringLiteral("10"), true);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Le num\u00e9ro 10 existe d\u00e9j\u00e0."));
    EXPECT_EQ(s.homeGoalies, QList<int>{3});
    EXPECT_EQ(s.homeNumberInput, QStringLiteral("10"));

    setup.removeFromRoster(true, 3);
    EXPECT_EQ(s.homeRoster, (QList<int>{-1, 7, 10}));
    EXPECT_TRUE(s.homeGoalies.isEmpty());
    EXPECT_TRUE(s.awayRoster.isEmpty());
}

TEST_F(SetupFlow, AddPlayerDialogRetriesUntilANumberCommits)
{
    s.awayNameField = QStringLiteral("rivals");
    s.awayRoster = {4};
    s.matchStarted = true;
    dialogs.addPlayerTries = {
        {QStringLiteral("x"), false}, {QStringLiteral("4"), true}, {QStringLiteral(" 12 "), true}};
    setup.showAddPlayerDialog(false);

    EXPECT_EQ(dialogs.asked.last(), QStringLiteral("addPlayer:Ajouter un joueur \u2014 RIVALS"));
    // The refusals go to the dialog, which stays open; nothing to the bar behind it.
    EXPECT_EQ(dialogs.addPlayerRefusals, (QStringList{QStringLiteral("Num\u00e9ro invalide."),
                                                      QStringLiteral("Le num\u00e9ro 4 existe d\u00e9j\u00e0.")}));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(s.awayRoster, (QList<int>{4, 12}));
    EXPECT_EQ(s.awayGoalies, QList<int>{12});
    EXPECT_TRUE(QFile::exists(autosave.autosaveFile())); // a roster change mid-match is saved
}

TEST_F(SetupFlow, RememberedNameIsOfferedOnlyWhenItDiffers)
{
    dialogs.rememberAnswer = true;
    s.homeNameField = QStringLiteral("  Orvane ");
    setup.maybeOfferRememberName();
    EXPECT_EQ(dialogs.asked.last(), QStringLiteral("remember:ORVANE"));
    QFile f(nameFile());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("Orvane"));
    f.close();

    dialogs.asked.clear();
    dialogs.rememberAnswer = false;
    setup.maybeOfferRememberName(); // same name: not asked again
    s.homeNameField = QStringLiteral("ORVANE");
    setup.maybeOfferRememberName(); // other letter case: asked again
    EXPECT_EQ(dialogs.asked, QStringList{QStringLiteral("remember:ORVANE")});

    // Loaded at the next start, forgotten by "Tout effacer".
    Rig next;
    next.state->autosave().initAppDir();
    next.state->setup().loadRememberedHomeName();
    EXPECT_EQ(next.s().homeNameField, QStringLiteral("Orvane"));
    next.s().awayRoster = {1};
    next.state->setup().confirmClearTeamsAndRoster();
    EXPECT_TRUE(next.s().homeNameField.isEmpty());
    EXPECT_TRUE(next.s().awayRoster.isEmpty());
    EXPECT_FALSE(QFile::exists(nameFile()));
}

TEST_F(SetupFlow, ClearingNeedsConfirmationAndKeepsTheMatchFormat)
{
    s.homeRoster = {1};
    s.periodsCount = 3;
    s.halfDurationField = QStringLiteral("20");
    dialogs.clearAnswer = false;
    setup.confirmClearTeamsAndRoster();
    EXPECT_EQ(s.homeRoster, QList<int>{1});
    dialogs.clearAnswer = true;
    setup.confirmClearTeamsAndRoster();
    EXPECT_TRUE(s.homeRoster.isEmpty());
    EXPECT_EQ(s.periodsCount, 3);
    EXPECT_EQ(s.halfDurationField, QStringLiteral("20"));
    EXPECT_FALSE(QFile::exists(autosave.autosaveFile())); // nothing saved before the match starts
}

TEST_F(SetupFlow, VideoSourceOffersOnlyFileAndLiveOnDesktop)
{
    setup.setVideoSource(1);
    EXPECT_TRUE(s.isLiveMode);
    EXPECT_EQ(setup.videoSourceValue(), 1);
    setup.setVideoSource(2); // not offered here: falls back to a file
    EXPECT_FALSE(s.isYoutubeMode);
    EXPECT_FALSE(s.isLiveMode);
    EXPECT_EQ(setup.videoSourceValue(), 0);
}
