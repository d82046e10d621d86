#include "live_flow_fixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace velorix;
using namespace velorix::testing;

namespace {
class SetupFlow : public LiveFlow {
protected:
    void add(bool isHome, const QString &text, bool goalie)
    {
        rig.state->setup().setNumberInput(isHome, text);
        rig.state->setup()._addPlayerToRoster(isHome, goalie);
    }
    QString nameFile() const
    {
        return rig.state->autosave()._appDataDir().filePath(QStringLiteral("home_team_name.txt"));
    }
};
} // namespace

TEST_F(SetupFlow, RosterIsNumericallySortedAndGoaliesFollowTheButtons)
{
    add(true, QStringLiteral("10"), false);
    add(true, QStringLiteral(" 3 "), true);
    add(true, QStringLiteral("+7"), false);
    add(true, QStringLiteral("-1"), false);  // no range check
    add(true, QStringLiteral("abc"), false); // silently ignored, input kept
    EXPECT_EQ(rig.s().homeRoster, (QList<int>{-1, 3, 7, 10}));
    EXPECT_EQ(rig.s().homeGoalies, QList<int>{3});
    EXPECT_EQ(rig.s().homeNumberInput, QStringLiteral("abc"));
    EXPECT_TRUE(rig.messages.shown.empty());

    // An existing number, even as goalkeeper: message, input kept, sets unchanged.
    add(true, QStringLiteral("10"), true);
    ASSERT_EQ(rig.messages.shown.size(), 1u);
    EXPECT_EQ(rig.messages.shown[0].text, QStringLiteral("Le num\u00e9ro 10 existe d\u00e9j\u00e0."));
    EXPECT_EQ(rig.s().homeGoalies, QList<int>{3});
    EXPECT_EQ(rig.s().homeNumberInput, QStringLiteral("10"));

    rig.state->setup().removeFromRoster(true, 3);
    EXPECT_EQ(rig.s().homeRoster, (QList<int>{-1, 7, 10}));
    EXPECT_TRUE(rig.s().homeGoalies.isEmpty());
    EXPECT_TRUE(rig.s().awayRoster.isEmpty());
}

TEST_F(SetupFlow, AddPlayerDialogRetriesUntilANumberCommits)
{
    rig.s().awayNameField = QStringLiteral("rivals");
    rig.s().awayRoster = {4};
    rig.s().matchStarted = true;
    rig.dialogs.addPlayerTries = {
        {QStringLiteral("x"), false}, {QStringLiteral("4"), true}, {QStringLiteral(" 12 "), true}};
    rig.state->setup()._showAddPlayerDialog(false);

    EXPECT_EQ(rig.dialogs.asked.last(), QStringLiteral("addPlayer:Ajouter un joueur \u2014 RIVALS"));
    ASSERT_EQ(rig.messages.shown.size(), 2u);
    EXPECT_EQ(rig.messages.shown[0].text, QStringLiteral("Num\u00e9ro invalide."));
    EXPECT_EQ(rig.messages.shown[0].durationMs, 4000);
    EXPECT_EQ(rig.messages.shown[1].text, QStringLiteral("Le num\u00e9ro 4 existe d\u00e9j\u00e0."));
    EXPECT_EQ(rig.s().awayRoster, (QList<int>{4, 12}));
    EXPECT_EQ(rig.s().awayGoalies, QList<int>{12});
    EXPECT_TRUE(QFile::exists(rig.state->autosave()._autosaveFile())); // a roster change mid-match is saved
}

TEST_F(SetupFlow, RememberedNameIsOfferedOnlyWhenItDiffers)
{
    rig.dialogs.rememberAnswer = true;
    rig.s().homeNameField = QStringLiteral("  Orvane ");
    rig.state->setup()._maybeOfferRememberName();
    EXPECT_EQ(rig.dialogs.asked.last(), QStringLiteral("remember:ORVANE"));
    QFile f(nameFile());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("Orvane"));
    f.close();

    rig.dialogs.asked.clear();
    rig.dialogs.rememberAnswer = false;
    rig.state->setup()._maybeOfferRememberName(); // same name: not asked again
    rig.s().homeNameField = QStringLiteral("ORVANE");
    rig.state->setup()._maybeOfferRememberName(); // other letter case: asked again
    EXPECT_EQ(rig.dialogs.asked, QStringList{QStringLiteral("remember:ORVANE")});

    // Loaded at the next start, forgotten by "Tout effacer".
    Rig next;
    next.state->autosave()._initAppDir();
    next.state->setup()._loadRememberedHomeName();
    EXPECT_EQ(next.s().homeNameField, QStringLiteral("Orvane"));
    next.s().awayRoster = {1};
    next.state->setup()._confirmClearTeamsAndRoster();
    EXPECT_TRUE(next.s().homeNameField.isEmpty());
    EXPECT_TRUE(next.s().awayRoster.isEmpty());
    EXPECT_FALSE(QFile::exists(nameFile()));
}

TEST_F(SetupFlow, ClearingNeedsConfirmationAndKeepsTheMatchFormat)
{
    rig.s().homeRoster = {1};
    rig.s().periodsCount = 3;
    rig.s().halfDurationField = QStringLiteral("20");
    rig.dialogs.clearAnswer = false;
    rig.state->setup()._confirmClearTeamsAndRoster();
    EXPECT_EQ(rig.s().homeRoster, QList<int>{1});
    rig.dialogs.clearAnswer = true;
    rig.state->setup()._confirmClearTeamsAndRoster();
    EXPECT_TRUE(rig.s().homeRoster.isEmpty());
    EXPECT_EQ(rig.s().periodsCount, 3);
    EXPECT_EQ(rig.s().halfDurationField, QStringLiteral("20"));
    EXPECT_FALSE(QFile::exists(rig.state->autosave()._autosaveFile())); // nothing saved before the match starts
}

TEST_F(SetupFlow, VideoSourceOffersOnlyFileAndLiveOnDesktop)
{
    rig.state->setup().setVideoSource(1);
    EXPECT_TRUE(rig.s().isLiveMode);
    EXPECT_EQ(rig.state->setup().videoSourceValue(), 1);
    rig.state->setup().setVideoSource(2); // not offered here: falls back to a file
    EXPECT_FALSE(rig.s().isYoutubeMode);
    EXPECT_FALSE(rig.s().isLiveMode);
    EXPECT_EQ(rig.state->setup().videoSourceValue(), 0);
}
