// SPDX-License-Identifier: GPL-3.0-or-later
// Recording actions from the team panels, driven through the scripted dialogs: "the user taps
// But for home, picks 9, taps the left wing at counter-attack, picks Haut G; then…".

#include "core/match/tagging_part.h"
#include "live_flow_fixture.h"
#include "support/file_helpers.h"

#include <QMap>

namespace velorix::testing {
namespace {

// Puts a running match with two small rosters and an open video on a rig of fakes. A test sets the
// answers the fake dialogs will give, makes one or more calls to the tagging part, then reads back
// the events, the scores, the dialogs asked in order, the messages and the autosave file. All of
// them share the one match state behind s(), so a test that records several actions in turn has to
// reset what it compares.
class TaggingFlow : public LiveFlow {
protected:
    void SetUp() override
    {
        // The base set-up runs first, so the values below are the ones the tests start from.
        LiveFlow::SetUp();
        s().matchStarted = true;
        s().clockRunning = true;
        s().homeRoster = {1, 9, 16};
        // One goalkeeper a side is enough for a goal to be charged without choosing anyone: a home
        // goal ends in "GB 16", an away goal in "GB 1". Number 16 also plays for home, so the side
        // matters as well as the number.
        s().homeGoalies = {1};
        s().awayRoster = {4, 12, 16};
        s().awayGoalies = {16};
        // Match clock, wall clock and video position get three unrelated values, so an event that
        // took its time from the wrong source would fail its comparison.
        s().matchClockMs = 125'000;
        rig.clock.ms = 1'767'225'700'000;
        rig.openVideoAt(61'000);
    }
    MatchState &s() { return rig.s(); }
    TaggingPart &tagging() { return rig.state->tagging(); }
    FakeDialogs &dialogs() { return rig.dialogs; }
};

// How the player picker names the action of a button: built-in actions in their button's case
// (the stored title keeps the catalogue's "Tir Raté"), any other title whole.
QString buttonName(const QString &button)
{
    const QMap<QString, QString> names = {
        {titles::kMissedShot, QStringLiteral("\U0001F534 Tir rat\u00e9")},
        {titles::kTurnover, QStringLiteral("\u26A0\uFE0F Perte de balle")},
        {titles::kSave, QStringLiteral("\U0001F6E1\uFE0F Arr\u00eat gardien")},
    };
    // A button missing from the map is its own default, so its title is expected in the picker
    // unchanged.
    return names.value(button, button);
}

const ShotLocation kLeftWingCounter{QStringLiteral("Aile G"), 0.1, 0.2, kPhaseCounterAttack};
// Without coordinates the zone name still reaches the title, but the event has no shot position;
// the left wing above has both.
const ShotLocation kSevenMetres{QStringLiteral("7m"), std::nullopt, std::nullopt, kPhaseSetAttack};

// One scripted action: the button and side tapped, the answers the dialogs give, then what must
// come out. An empty optional stands for a picker that was dismissed or skipped.
struct Case {
    const char *name;
    QString button;
    bool home;
    // Empty means the player picker was dismissed and nothing may be recorded; 0 is a real answer,
    // which a turnover turns into passive play.
    std::optional<int> player;
    std::optional<ShotLocation> shot;
    std::optional<QString> goalZone;
    std::optional<QString> turnoverZone;
    // Filled only in the cases where a list of choices is expected to open.
    QString choice;
    QString title;       // empty: nothing recorded
    // Each entry is the kind of dialog, a colon and its arguments, in the order asked, so a dialog
    // too many or out of turn fails too.
    QStringList dialogs; // after the player picker
    int homeScore, awayScore;
    bool shotPosition;
};

TEST_F(TaggingFlow, EachActionAsksWhatItNeedsAndBuildsItsTitle)
{
    // The cases differ in which dialogs follow the player picker. A goal asks for the shot and,
    // once that is given, the goal zone; a missed shot stops after the shot; a save asks for the
    // kind of shot, then the goal zone; a turnover opens the court only when kZoneChoice is
    // picked. A skipped step leaves its part out of the title.
    const Case cases[] = {
        {"goal with everything",
         titles::kGoal,
         true,
         9,
         kLeftWingCounter,
         QStringLiteral("Haut G"),
         {},
         {},
         QStringLiteral("\U0001F7E2 But (Aile G) \u00b7 Contre-attaque \u00b7 Cage: Haut G \u00b7 GB 16"),
         {QStringLiteral("shot:But|9"), QStringLiteral("goalZone:But|9")},
         1,
         0,
         true},
        {"7 m goal, zone skipped, by away: home goalkeeper 1 charged",
         titles::kGoal,
         false,
         12,
         kSevenMetres,
         {},
         {},
         {},
         QStringLiteral("\U0001F7E2 But (7m) \u00b7 Attaque plac\u00e9e \u00b7 GB 1"),
         {QStringLiteral("shot:But|12"), QStringLiteral("goalZone:But|12")},
         0,
         1,
         false},
        {"goal whose shot picker is skipped",
         titles::kGoal,
         true,
         9,
         {},
         {},
         {},
         {},
         titles::kGoal,
         {QStringLiteral("shot:But|9")},
         0,
         0,
         false},
        {"missed shot: no goal zone, no goalkeeper",
         titles::kMissedShot,
         true,
         9,
         kLeftWingCounter,
         {},
         {},
         {},
         QStringLiteral("\U0001F534 Tir Rat\u00e9 (Aile G) \u00b7 Contre-attaque"),
         {QStringLiteral("shot:Tir|9")},
         0,
         0,
         true},
        {"save of a 7 m throw, zone skipped",
         titles::kSave,
         true,
         1,
         {},
         {},
         {},
         QStringLiteral("Tir 7m"),
         QStringLiteral("\U0001F6E1\uFE0F Arr\u00eat Gardien (Tir 7m)"),
         {QStringLiteral("choice:Zone du tir arr\u00eat\u00e9 (Joueur #1)"), QStringLiteral("goalZone:Arr\u00eat|1")},
         0,
         0,
         false},
        {"passive play",
         titles::kTurnover,
         true,
         0,
         {},
         {},
         {},
         {},
         QStringLiteral("\u26A0\uFE0F Perte de Balle (Jeu passif)"),
         {},
         0,
         0,
         false},
        {"turnover placed on the court",
         titles::kTurnover,
         true,
         9,
         {},
         {},
         QStringLiteral("Centre"),
         kZoneChoice,
         QStringLiteral("\u26A0\uFE0F Perte de Balle \u00b7 Zone: Centre"),
         {QStringLiteral("choice:Type d'erreur (Joueur #9)"), QStringLiteral("turnoverZone:9")},
         0,
         0,
         false},
        {"turnover zone skipped",
         titles::kTurnover,
         true,
         9,
         {},
         {},
         {},
         kZoneChoice,
         titles::kTurnover,
         {QStringLiteral("choice:Type d'erreur (Joueur #9)"), QStringLiteral("turnoverZone:9")},
         0,
         0,
         false},
        {"turnover with its kind",
         titles::kTurnover,
         false,
         4,
         {},
         {},
         {},
         QStringLiteral("Marcher"),
         QStringLiteral("\u26A0\uFE0F Perte de Balle (Marcher)"),
         {QStringLiteral("choice:Type d'erreur (Joueur #4)")},
         0,
         0,
         false},
        {"foul",
         titles::kFoul,
         false,
         4,
         {},
         {},
         {},
         QStringLiteral("Carton Jaune"),
         QStringLiteral("\u26A0\uFE0F Faute (Carton Jaune)"),
         {QStringLiteral("choice:Sanction Faute (Joueur #4)")},
         0,
         0,
         false},
        {"interception",
         titles::kInterception,
         true,
         16,
         {},
         {},
         {},
         QStringLiteral("Dribble contr\u00e9"),
         QStringLiteral("\u26A1 Interception (Dribble contr\u00e9)"),
         {QStringLiteral("choice:Type d'interception (Joueur #16)")},
         0,
         0,
         false},
        {"custom action: no dialog",
         CustomActionMeta::idForLabel(QStringLiteral("Pivot bloqu\u00e9")),
         true,
         9,
         {},
         {},
         {},
         {},
         QStringLiteral("\U0001F3F7\uFE0F Pivot bloqu\u00e9"),
         {},
         0,
         0,
         false},
        {"picker dismissed", titles::kGoal, true, std::nullopt, kLeftWingCounter, {}, {}, {}, {}, {}, 0, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases run on one fixture, so events, scores and the dialog log are emptied each
        // time; otherwise the single event expected below would be counted together with the
        // earlier ones.
        s().events.clear();
        s().homeScore = s().awayScore = 0;
        dialogs().asked.clear();
        dialogs().playerAnswer = c.player;
        dialogs().shotAnswer = c.shot;
        dialogs().goalZoneAnswer = c.goalZone;
        dialogs().turnoverZoneAnswer = c.turnoverZone;
        dialogs().choiceAnswer = c.choice;

        tagging().recordActionWithPlayer(c.button, c.home);

        // Stops the test here if nothing was asked, because front() needs a non-empty list.
        ASSERT_FALSE(dialogs().asked.isEmpty());
        // The number after the bar is 1 for a turnover and 0 for the other buttons. A missed shot
        // by player 9 therefore expects "Tir raté" in the question and "|0" at the end.
        EXPECT_EQ(dialogs().asked.front(),
                  QStringLiteral("player:Qui a fait : %1 ?|%2")
                      .arg(buttonName(c.button), QString::number(int(c.button == titles::kTurnover))));
        EXPECT_EQ(dialogs().asked.mid(1), c.dialogs);
        EXPECT_EQ(dialogs().pickerRoster, c.home ? s().homeRoster : s().awayRoster);
        EXPECT_EQ(s().homeScore, c.homeScore);
        EXPECT_EQ(s().awayScore, c.awayScore);
        // A dismissed picker must leave no event. The checks further down read that event and the
        // player's number, so the case ends here.
        if (c.title.isEmpty()) {
            EXPECT_TRUE(s().events.isEmpty());
            continue;
        }
        ASSERT_EQ(s().events.size(), 1);
        const MatchEvent &e = s().events.front();
        EXPECT_EQ(e.actionTitle(), c.title);
        EXPECT_EQ(e.team(), c.home ? kTeamHome : kTeamAway);
        EXPECT_EQ(e.playerNumber(), *c.player);
        EXPECT_EQ(e.shotX().has_value(), c.shotPosition);
        // One entry after several cases shows that the file is written whole and not added to.
        EXPECT_EQ(readJson(rig.state->autosave().autosaveFile())["database"].size(), 1u);
    }
}

TEST_F(TaggingFlow, TimesAreTakenAtTheFirstTapHoweverLongTheDialogsTake)
{
    dialogs().playerAnswer = 9;
    dialogs().shotAnswer = kLeftWingCounter;
    // Runs while the player picker is open and moves all three clocks on by 7 s. Times read after
    // the dialogs would be 132 000 and 68 000 instead of 125 000 and 61 000.
    dialogs().duringPicker = [&] {
        s().matchClockMs += 7'000;
        rig.clock.ms += 7'000;
        rig.videoPlayers.last->setPosition(68'000);
    };
    tagging().recordActionWithPlayer(titles::kGoal, true);
    ASSERT_EQ(s().events.size(), 1);
    EXPECT_EQ(s().events[0].timestampMs(), 125'000);
    EXPECT_EQ(s().events[0].videoPositionMs(), 61'000);
    EXPECT_EQ(s().events[0].capturedAt(), 1'767'225'700'000);
    EXPECT_EQ(s().events[0].videoSyncAnchor(), false);
    EXPECT_TRUE(rig.messages.shown.empty()); // the clock was running
}

TEST_F(TaggingFlow, TheGoalkeeperChargedIsTheOneInGoal)
{
    // With two goalkeepers there is no obvious one to charge, so the goal is recorded and counted
    // without a "GB" part until one is put in goal.
    s().awayGoalies = {16, 12};
    dialogs().playerAnswer = 9;
    dialogs().shotAnswer = kLeftWingCounter;
    EXPECT_EQ(tagging().effectiveGoalieOnNet(false), std::nullopt); // two, none chosen
    tagging().recordActionWithPlayer(titles::kGoal, true);
    // The first argument is the side, false for away: the goalkeeper charged belongs to the team
    // that concedes.
    tagging().setGoalieOnNet(false, 12);
    EXPECT_EQ(tagging().effectiveGoalieOnNet(false), 12);
    tagging().recordActionWithPlayer(titles::kGoal, true);
    ASSERT_EQ(s().events.size(), 2);
    // The choice works only from then on: the goal recorded before it keeps its title.
    EXPECT_EQ(s().events[0].actionTitle(), QStringLiteral("\U0001F7E2 But (Aile G) \u00b7 Contre-attaque"));
    EXPECT_EQ(s().events[1].actionTitle(),
              QStringLiteral("\U0001F7E2 But (Aile G) \u00b7 Contre-attaque \u00b7 GB 12"));
    EXPECT_EQ(s().homeScore, 2);
    EXPECT_EQ(readJson(rig.state->autosave().autosaveFile())["awayGoalieOnNet"], 12);
}

TEST_F(TaggingFlow, EmptyRosterAndStoppedClockAreSaidToTheUser)
{
    // Only the away side is emptied, so the home side can still record the foul below.
    s().awayRoster.clear();
    tagging().recordActionWithPlayer(titles::kGoal, false);
    // The empty roster is noticed before the player picker opens.
    EXPECT_TRUE(dialogs().asked.isEmpty());
    ASSERT_EQ(rig.messages.shown.size(), 1u);
    EXPECT_EQ(rig.messages.shown[0].text, QStringLiteral("Aucun joueur configur\u00e9 !"));
    EXPECT_EQ(rig.messages.shown[0].durationMs, 4000);

    // A stopped clock warns but does not block. The single event counted at the end is this foul,
    // which also shows that the goal for the empty roster left none.
    s().clockRunning = false;
    dialogs().playerAnswer = 9;
    dialogs().choiceAnswer = QStringLiteral("Simple");
    tagging().recordActionWithPlayer(titles::kFoul, true);
    ASSERT_EQ(rig.messages.shown.size(), 2u);
    EXPECT_EQ(rig.messages.shown[1].text,
              QStringLiteral("\u26A0\uFE0F Le chronom\u00e8tre \u00e9tait \u00e0 l'arr\u00eat : "
                             "l'horodatage de cette action n'est pas fiable."));
    EXPECT_EQ(rig.messages.shown[1].color, 0xFFF57C00u);
    EXPECT_EQ(s().events.size(), 1); // recorded all the same
}

// The choice lists are built from a player number alone, so no match state or fixture is needed.
TEST(TaggingChoices, ButtonsAndValuesAreTheSystemsOwn)
{
    const ChoiceSet errors = turnoverErrorChoices(7);
    EXPECT_EQ(errors.title, QStringLiteral("Type d'erreur (Joueur #7)"));
    // Guards the indexes 1 and 5 used below.
    ASSERT_EQ(errors.buttons.size(), 6);
    // The man walking carries a zero-width joiner and a variation selector.
    EXPECT_EQ(errors.buttons[1].label,
              QString::fromUtf8("\xF0\x9F\x9A\xB6\xE2\x80\x8D\xE2\x99\x82\xEF\xB8\x8F Marcher"));
    // The last button carries the value that opens the court picker in place of naming a kind of
    // error.
    EXPECT_EQ(errors.buttons[5].value, kZoneChoice);
    EXPECT_EQ(errors.buttons[5].color, 0xFF2E7DD7u);
    // Spelled as bytes because the label holds code points that do not show in an editor.
    EXPECT_EQ(sanctionChoices(3).buttons[0].label, QString::fromUtf8("\xF0\x9F\x8F\xB3\xEF\xB8\x8F Simple"));
    EXPECT_EQ(sanctionChoices(3).buttons[4].value, QStringLiteral("Carton Bleu"));
    EXPECT_EQ(saveShotTypeChoices(1).buttons[2].label,
              QString::fromUtf8("\xF0\x9F\xA4\xBE\xE2\x80\x8D\xE2\x99\x82\xEF\xB8\x8F Tir 6m"));
    EXPECT_EQ(interceptionChoices(2).buttons.size(), 4);
}

} // namespace
} // namespace velorix::testing
