// SPDX-License-Identifier: GPL-3.0-or-later
// The printed match report, read back as text with pdftotext (poppler-utils).

#include "core/export/pdf_report.h"
#include "core/match/display_part.h"
#include "core/match/stats_part.h"
#include "core/model/action_catalogue.h"
#include "core/storage/custom_actions_file.h"
#include "core/storage/snapshot.h"
#include "support/file_helpers.h"
#include "support/test_events.h"

#include <QHashFunctions>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace velorix::testing {
namespace {

// Builds match reports as PDF bytes and checks them by their text, by the position of their words
// or by the raw bytes themselves. The inputs come from a stored match passed through the
// statistics code, or from events put together in the test. The bytes go through a poppler tool,
// then to pages and allLines where text and order matter, or to placedWords where positions do.
// The fixed moment kNow keeps the printed date the same on each run. Tests that rest wholly on
// poppler are skipped without it, while the byte comparison and the file name check still run.
const QDateTime kNow(QDate(2026, 3, 14), QTime(15, 4, 5));

QString fixture(const char *name)
{
    return QStringLiteral(VELORIX_FIXTURES "/") + QLatin1String(name);
}

// Only pdftotext is looked for; it also stands for pdfinfo, since both come with poppler-utils.
bool havePoppler()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

// Runs a poppler tool on the bytes ("%1" in `args` names the file); its standard output, and
// its complaints in `errors`.
QString poppler(const QString &tool, const QByteArray &pdf, const QStringList &args, QString *errors = nullptr)
{
    // The folder and the report in it are deleted when this function returns, which is after the
    // tool has been waited for.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(pdf) != pdf.size())
        return {};
    // Closing flushes the buffered bytes, so the tool reads the complete file.
    f.close();
    QProcess p;
    QStringList withFile;
    // Only an argument that is exactly "%1" is replaced. Others pass unchanged, such as the "-"
    // that makes pdftotext write to standard output.
    for (const QString &a : args)
        withFile << (a == QLatin1String("%1") ? path : a);
    p.start(tool, withFile);
    // The wait is limited to 30 seconds. A tool that can't be started leaves both outputs empty,
    // so callers see missing text rather than an error value.
    p.waitForFinished(30000);
    if (errors)
        *errors = QString::fromUtf8(p.readAllStandardError());
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The pages' text, laid out, each line with its runs of spaces made single.
QList<QStringList> pages(const QByteArray &pdf)
{
    QList<QStringList> result;
    // pdftotext ends each page with a form feed, which is what separates the pages here.
    for (const QString &page : poppler(QStringLiteral("pdftotext"), pdf,
                                       {QStringLiteral("-layout"), QStringLiteral("%1"), QStringLiteral("-")})
                                   .split(QLatin1Char('\f'), Qt::SkipEmptyParts)) {
        QStringList lines;
        for (const QString &line : page.split(QLatin1Char('\n'))) {
            // Table columns are padded with spaces whose number depends on the layout;
            // simplified() turns "MT1     MT2   Total" into "MT1 MT2 Total", so expected rows can
            // be written plainly.
            if (!line.trimmed().isEmpty())
                lines << line.simplified();
        }
        // A page without text is left out, so an index in the result counts pages with text and
        // isn't always the page number.
        if (!lines.isEmpty())
            result << lines;
    }
    return result;
}

// Joins the pages' lines in reading order, for checks that don't care where a page ends.
QStringList allLines(const QByteArray &pdf)
{
    QStringList lines;
    for (const QStringList &page : pages(pdf))
        lines << page;
    return lines;
}

PdfReportInputs fixtureInputs()
{
    const auto bytes = readWholeFile(fixture("report_match.json"));
    MatchState match = restoredState(MatchState{}, decodeJson(*bytes));
    // The custom actions come from a file of their own, so they are added to the restored match
    // before the display and statistics parts are built on it.
    match.customActions = readCustomActions(fixture("report_custom_actions.json"));
    const DisplayPart display(match);
    return StatsPart(match, display, nullptr).pdfReportInputs(kNow);
}

// A failed report is recorded as a test failure with its error text, and the caller goes on with
// empty bytes instead of reading an empty optional.
QByteArray report(const PdfReportInputs &in)
{
    QString error;
    const auto pdf = pdfReport(in, &error);
    EXPECT_TRUE(pdf) << error.toStdString();
    return pdf.value_or(QByteArray());
}

// This is a macro because GTEST_SKIP returns from the function it stands in: inside a helper it
// would leave only the helper, and the test would run on.
#define REQUIRE_POPPLER()                                                                                              \
    if (!havePoppler())                                                                                                \
    GTEST_SKIP() << "pdftotext (poppler-utils) is not installed"

// The fixture's table rows, from the hand-counted figures of report_match_stats.json.
QStringList periodRows(const Json &team)
{
    // Builds a row as the label, one cell for each period, then the whole match: goals of 2 and 1
    // give "Buts 2 1 3". The total is read from the team's own counts, not added up here.
    const auto row = [&](const QString &label, const std::function<QString(const Json &)> &cell) {
        QStringList cells{label};
        for (const Json &p : team["periods"])
            cells << cell(p["counts"]);
        cells << cell(team["counts"]);
        return cells.join(QLatin1Char(' '));
    };
    // Makes a cell function for one plain counter. The returned lambda keeps the key as a pointer,
    // which is fine for the string literals passed below.
    const auto count = [](const char *key) {
        return [key](const Json &c) { return QString::number(c[key].get<int>()); };
    };
    return {row(QStringLiteral("Buts"), count("buts")),
            row(QStringLiteral("Tirs"), count("tirs")),
            row(QStringLiteral("Efficacit\u00e9"),
                [](const Json &c) {
                    // Without shots there is no percentage to compute, so the cell is a dash and
                    // the division by zero is avoided. Otherwise it is rounded: 2 goals from 3
                    // shots give 67%.
                    const int shots = c["tirs"].get<int>();
                    return shots == 0 ? QStringLiteral("\u2014")
                                      : QString::number(qRound(100.0 * c["buts"].get<int>() / shots)) + "%";
                }),
            row(QStringLiteral("Pertes de balle"), count("pertes")),
            row(QStringLiteral("Interceptions"), count("interceptions")),
            row(QStringLiteral("Arr\u00eats gardien"), count("arrets")),
            row(QStringLiteral("Fautes"), count("fautes")),
            row(QStringLiteral("Poteau"), count("🏷️ Poteau")),
            row(QStringLiteral("Pot"), count("🏷️ Pot"))};
}

// Writes one line per goalkeeper: number, saves, goals conceded, percentage and zone. A null
// percentage or zone in the fixture becomes a dash, as in "#12 0 0 — —".
QStringList goalkeeperRows(const Json &team)
{
    QStringList rows;
    for (const Json &g : team["goalkeepers"]) {
        rows << QStringLiteral("#%1 %2 %3 %4 %5")
                    .arg(g["number"].get<int>())
                    .arg(g["saves"].get<int>())
                    .arg(g["conceded"].get<int>())
                    .arg(g["percentage"].is_null() ? QStringLiteral("\u2014")
                                                   : QString::number(g["percentage"].get<int>()) + "%")
                    .arg(g["zone"].is_null() ? QStringLiteral("\u2014")
                                             : QString::fromStdString(g["zone"].get<std::string>()));
    }
    return rows;
}

// Each expected line, in this order, somewhere after the previous one.
void expectInOrder(const QStringList &lines, const QStringList &expected)
{
    // The first line still to be searched. Lines between two expected ones are passed over, so the
    // printed report may hold more than the list names.
    qsizetype at = 0;
    for (const QString &e : expected) {
        qsizetype found = -1;
        for (qsizetype i = at; i < lines.size(); ++i) {
            // A line may go on after the expected text, but only after a space: "Pot" matches "Pot
            // 1 0 1" and not "Poteau 1 0 1".
            if (lines[i] == e || lines[i].startsWith(e + QLatin1Char(' '))) {
                found = i;
                break;
            }
        }
        EXPECT_GE(found, 0) << "missing or out of order: " << e.toStdString() << "\n"
                            << lines.mid(at).join(QLatin1Char('\n')).toStdString();
        // Stopping at the first miss gives one clear message; the later lines have no reliable
        // place to start from.
        if (found < 0)
            return;
        // The search resumes after the line just found, so text expected twice, such as "ORVANE
        // RIVALS", must be printed twice.
        at = found + 1;
    }
}

TEST(PdfReport, ShowsTheFixtureMatchBlockByBlockWithItsHandCountedFigures)
{
    REQUIRE_POPPLER();
    const QByteArray pdf = report(fixtureInputs());
    const QStringList lines = allLines(pdf);
    // These figures were counted by hand, so the rows built from them don't depend on the
    // statistics code under test.
    const Json stats = loadFixture(QStringLiteral("report_match_stats.json"));

    // The home team's summary sentence is cut before its first " (", and the prefix match in
    // expectInOrder accepts whatever follows on that line. The rest is listed in printing order,
    // which is checked along with the figures.
    QStringList expected = {
        QStringLiteral("Feuille de match"),
        QStringLiteral("2026-03-14 15:04:05"),
        QStringLiteral("ORVANE 3 - 2 RIVALS"),
        QStringLiteral("Mi-temps 1 : 2 - 1"),
        QString::fromStdString(stats["home"]["report"].get<std::string>()).section(QStringLiteral(" ("), 0, 0),
        QStringLiteral("Buteurs ORVANE Buteurs RIVALS"),
        QStringLiteral("#9 : 2 but(s) #3 : 2 but(s)"),
        QStringLiteral("#7 : 1 but(s)"),
        QStringLiteral("Discipline"),
        QStringLiteral("ORVANE RIVALS"),
        QStringLiteral("#16 : (Carton Jaune) \u2014"),
        QStringLiteral("Statistiques visuelles"),
        QStringLiteral("ORVANE RIVALS"),
        QStringLiteral("Buts"),
        QStringLiteral("3 2"),
        QStringLiteral("Tirs"),
        QStringLiteral("5 3"),
        QStringLiteral("Pertes de balle"),
        QStringLiteral("0 1"),
        QStringLiteral("Interceptions"),
        QStringLiteral("Arr\u00eats gardien"),
        QStringLiteral("1 1"),
        QStringLiteral("Fautes"),
        QStringLiteral("1 0"),
        QStringLiteral("Poteau"),
        QStringLiteral("Pot"),
        QStringLiteral("Buteurs ORVANE Buteurs RIVALS"),
        QStringLiteral("#9 2 #3 2"),
        QStringLiteral("#7 1"),
        QStringLiteral("D\u00e9tail par mi-temps"),
        QStringLiteral("ORVANE"),
        QStringLiteral("MT1 MT2 Total"),
    };
    expected << periodRows(stats["home"]) << QStringLiteral("RIVALS") << QStringLiteral("MT1 MT2 Total")
             << periodRows(stats["away"]);
    // One team's goals scored are the other's goals conceded: ORVANE's 2/4 from placed attacks
    // comes back in the last column for RIVALS. The phases also add up to the shots above: 1/1 and
    // 2/4 make ORVANE's 3 goals from 5 shots.
    expected << QStringList{
        QStringLiteral("Phase de jeu"),
        QStringLiteral("ORVANE"),
        QStringLiteral("Phase Buts marqu\u00e9s Buts encaiss\u00e9s"),
        QStringLiteral("Contre-attaque 1/1 (100%) 1/1 (100%)"),
        QStringLiteral("Attaque plac\u00e9e 2/4 (50%) 1/2 (50%)"),
        QStringLiteral("RIVALS"),
        QStringLiteral("Phase Buts marqu\u00e9s Buts encaiss\u00e9s"),
        QStringLiteral("Contre-attaque 1/1 (100%) 1/1 (100%)"),
        QStringLiteral("Attaque plac\u00e9e 1/2 (50%) 2/4 (50%)"),
        QStringLiteral("Efficacit\u00e9 par zone de tir"),
        QStringLiteral("ORVANE"),
        QStringLiteral("Zone But/Tirs %"),
        QStringLiteral("Aile G 1/2 50%"),
        QStringLiteral("Pivot \u2014 \u2014"),
        QStringLiteral("Aile D \u2014 \u2014"),
        QStringLiteral("Arri\u00e8re G \u2014 \u2014"),
        QStringLiteral("Central 1/2 50%"),
        QStringLiteral("Arri\u00e8re D \u2014 \u2014"),
        QStringLiteral("RIVALS"),
        QStringLiteral("Zone But/Tirs %"),
        QStringLiteral("Aile G \u2014 \u2014"),
        QStringLiteral("Pivot 1/1 100%"),
        QStringLiteral("Aile D 1/1 100%"),
        QStringLiteral("Arri\u00e8re G \u2014 \u2014"),
        QStringLiteral("Central \u2014 \u2014"),
        QStringLiteral("Arri\u00e8re D 0/1 0%"),
        QStringLiteral("Gardiens"),
        QStringLiteral("ORVANE"),
        QStringLiteral("Gardien Arr\u00eats Buts enc. % Zone \u00e0 travailler"),
    };
    expected << goalkeeperRows(stats["home"]) << QStringLiteral("RIVALS")
             << QStringLiteral("Gardien Arr\u00eats Buts enc. % Zone \u00e0 travailler")
             << goalkeeperRows(stats["away"]);
    // Players: goals, shots, efficiency, turnovers, interceptions, saves (any "Arrêt"), fouls.
    expected << QStringList{
        QStringLiteral("D\u00e9tail par joueur"),
        QStringLiteral("ORVANE"),
        QStringLiteral("# Buts Tirs Eff. Pertes Interc. Arr\u00eats Fautes"),
        QStringLiteral("#1 0 0 \u2014 0 0 1 0"),
        QStringLiteral("#7 1 1 100% 0 0 0 0"),
        QStringLiteral("#9 2 4 50% 0 0 0 0"),
        QStringLiteral("#16 0 0 \u2014 0 0 0 1"),
        QStringLiteral("RIVALS"),
        QStringLiteral("# Buts Tirs Eff. Pertes Interc. Arr\u00eats Fautes"),
        QStringLiteral("#3 2 3 67% 0 0 0 0"),
        QStringLiteral("#12 0 0 \u2014 0 0 1 0"),
        QStringLiteral("#20 0 0 \u2014 1 0 0 0"),
        QStringLiteral("16 action(s) au total"),
    };
    expectInOrder(lines, expected);
}

// Small matches, each showing one rule of what is printed or left out.
TEST(PdfReport, PrintsOrLeavesOutBlocksAsTheMatchAsks)
{
    REQUIRE_POPPLER();
    const QString goal = titles::kGoal + QStringLiteral(" (Aile G) \u00b7 Attaque plac\u00e9e");
    const MatchEvent marker = testEvent(kTeamArbitrage, 0, titles::kHalfTime);
    const MatchEvent marker2 = testEvent(kTeamArbitrage, 0, titles::kSecondBreak);
    // The entries of `present` must each equal a whole printed line, while those of `absent` must
    // not occur even as part of one.
    struct Case {
        const char *what;
        QList<MatchEvent> events;
        QList<int> homeKeepers, awayKeepers, homeRoster;
        QStringList present;
        QStringList absent;
    };
    // The breaks among the events decide the periods: none gives MT1 alone, half-time gives MT1
    // and MT2, and the second break turns the labels into TT1 to TT3. In the thirds case, "Buts 1
    // 0 0 1" is a home goal in the first third followed by the total. A period without shots shows
    // a dash for its efficiency.
    const Case cases[] = {
        {"no half-time: one period, the whole match's goals",
         {testEvent(kTeamHome, 9, goal), testEvent(kTeamHome, 9, goal), testEvent(kTeamAway, 3, goal)},
         {},
         {},
         {9},
         {"Mi-temps 1 : 2 - 1", "MT1 Total", "Buts 2 2", "Efficacit\u00e9 100% 100%"},
         {"MT2", "Efficacit\u00e9 par zone de tir", "Gardiens", "Tiers-temps"}},
        {"thirds with one break: halves labels",
         {testEvent(kTeamHome, 9, goal), marker, testEvent(kTeamAway, 3, goal)},
         {},
         {},
         {9},
         {"Mi-temps 1 : 1 - 0", "MT1 MT2 Total", "Efficacit\u00e9 100% \u2014 100%"},
         {"TT1"}},
        {"thirds after the second break",
         {testEvent(kTeamHome, 9, goal), marker, marker2, testEvent(kTeamAway, 3, goal)},
         {},
         {},
         {9},
         {"Tiers-temps 1 : 1 - 0", "TT1 TT2 TT3 Total", "Buts 1 0 0 1", "Buts 0 0 1 1"},
         {"MT1"}},
        {"a goal of player 0 counts, but in no scorer list; a team without goals",
         {testEvent(kTeamHome, 0, goal)},
         {},
         {},
         {9},
         {"Buts 1 1", "Buteurs ORVANE Buteurs RIVALS", "\u2014 \u2014", "Aucun but Aucun but", "#9 0 0 \u2014 0 0 0 0",
          "Aucun joueur."},
         {"#0"}},
        {"cards are listed, a plain foul is not; player 0 shows as -",
         {testEvent(kTeamHome, 7, foulTitle(QStringLiteral("Carton Jaune"))),
          testEvent(kTeamHome, 8, foulTitle(QStringLiteral("Simple"))),
          testEvent(kTeamAway, 0, foulTitle(QStringLiteral("2 min")))},
         {},
         {},
         {7, 8},
         {"#7 : (Carton Jaune) #- : (2 min)", "Fautes 2 2", "Fautes 1 1"},
         {"#8 :", "Phase de jeu"}},
        {"shot positions for the away team only; goalkeepers of the away team only",
         {testEvent(kTeamAway, 3, goal, 0, QPointF(0.1, 0.2)), testEvent(kTeamHome, 9, goal)},
         {},
         {12},
         {9},
         {"Efficacit\u00e9 par zone de tir", "Aile G 1/1 100%", "Gardiens", "#12 0 0 \u2014 \u2014"},
         {}},
    };
    for (const Case &c : cases) {
        PdfReportInputs in;
        // The away roster stays empty in every case; that is where the line "Aucun joueur." comes
        // from.
        in.match = {c.events, QStringLiteral("ORVANE"), QStringLiteral("RIVALS"), c.homeRoster, {}};
        in.homeGoalkeepers = c.homeKeepers;
        in.awayGoalkeepers = c.awayKeepers;
        in.now = kNow;
        const QStringList lines = allLines(report(in));
        const QString text = lines.join(QLatin1Char('\n'));
        // On a list of strings, contains() compares whole lines; on the joined text below it finds
        // any part of one.
        for (const QString &p : c.present)
            EXPECT_TRUE(lines.contains(p)) << c.what << ": missing " << p.toStdString() << "\n" << text.toStdString();
        for (const QString &a : c.absent)
            EXPECT_FALSE(text.contains(a)) << c.what << ": unexpected " << a.toStdString();
        // Only the team with positions (or goalkeepers) gets a table.
        if (!c.awayKeepers.isEmpty()) {
            // Only the last case has away goalkeepers, and its one shot position is the away
            // team's too. A count of 1 for each table heading shows that the home team got neither
            // table.
            EXPECT_EQ(text.count(QStringLiteral("Zone But/Tirs %")), 1) << c.what;
            EXPECT_EQ(text.count(QStringLiteral("Gardien Arr\u00eats Buts enc.")), 1) << c.what;
        }
    }
}

TEST(PdfReport, BarSharesKeepASliverAndAMinimum)
{
    const struct {
        int a, b;
        std::pair<int, int> shares;
    } bars[] = {{0, 0, {1, 1}}, {3, 0, {100, 1}}, {0, 3, {1, 100}}, {1, 8, {13, 100}}, {2, 3, {67, 100}}};
    // The larger value fills 100 and the other is its rounded share: 1 against 8 is 12.5, drawn as
    // 13, and 2 against 3 gives 67. A zero still gets 1, so a match without any count gives 1 and
    // 1.
    for (const auto &c : bars)
        EXPECT_EQ(compareBarShares(c.a, c.b), c.shares) << c.a << " vs " << c.b;
    EXPECT_EQ(scorerBarShare(1, 40), 5); // 2.5 % drawn at the minimum
    EXPECT_EQ(scorerBarShare(1, 8), 13);
    EXPECT_EQ(scorerBarShare(7, 7), 100);
}

// A long match with full squads: several pages, the player tables among them, and no row
// cut by a page break (each row's eight cells are found together on one line of one page).
TEST(PdfReport, BreaksPagesBetweenRowsNeverInsideOne)
{
    REQUIRE_POPPLER();
    PdfReportInputs in;
    in.now = kNow;
    in.match.homeName = QStringLiteral("ORVANE");
    in.match.awayName = QStringLiteral("RIVALS");
    // The home players are 1 to 28 and the away players 51 to 78, so a shirt number belongs to one
    // team only.
    for (int n = 1; n <= 28; ++n) {
        in.match.homeRoster << n;
        in.match.awayRoster << n + 50;
    }
    in.homeGoalkeepers = {1, 16};
    in.awayGoalkeepers = {51};
    in.customActions = {{QStringLiteral("🏷️ Poteau"), QStringLiteral("Poteau")}};
    const QStringList kinds = {titles::kGoal +
                                   QStringLiteral(" (Aile G) \u00b7 Contre-attaque \u00b7 Cage: Haut G \u00b7 GB 51"),
                               titles::kMissedShot + QStringLiteral(" (Central) \u00b7 Attaque plac\u00e9e"),
                               turnoverTitleWithError(QStringLiteral("Marcher")),
                               saveTitle(),
                               interceptionTitle(),
                               foulTitle(QStringLiteral("Carton Jaune")),
                               QStringLiteral("🏷️ Poteau")};
    for (int i = 0; i < 600; ++i) {
        // The marker goes in before event 300, which leaves 300 events in each half.
        if (i == 300)
            in.match.events << testEvent(kTeamArbitrage, 0, titles::kHalfTime);
        const bool home = i % 2 == 0;
        // Both teams go through their 28 players in step: events 0 and 1 belong to players 1 and
        // 51, events 2 and 3 to players 2 and 52.
        const int player = (i / 2) % 28 + (home ? 1 : 51);
        // The kind changes every three events while the team changes every event, so each run of
        // three holds both teams and neither is tied to certain kinds. The positions stay from 0
        // up to, but not including, 1.
        in.match.events << testEvent(home ? kTeamHome : kTeamAway, player, kinds[(i / 3) % kinds.size()], i * 1000,
                                     QPointF((i % 10) / 10.0, (i % 7) / 7.0));
    }
    const QByteArray pdf = report(in);
    const QList<QStringList> text = pages(pdf);
    ASSERT_GT(text.size(), 2);

    // Matches a complete row only: the number, then exactly seven cells, each a count, a
    // percentage or a dash. A row cut in two fails it, and so does a goalkeeper row, which has
    // four cells after the number.
    static const QRegularExpression playerRow(QStringLiteral("^#\\d+( (\\d+%?|\u2014)){7}$"));
    static const QRegularExpression playerHeader(QStringLiteral("^# Buts Tirs Eff\\. Pertes Interc\\."));
    int rows = 0, headers = 0;
    for (const QStringList &page : text) {
        for (const QString &line : page) {
            rows += playerRow.match(line).hasMatch();
            headers += playerHeader.match(line).hasMatch();
        }
    }
    // Two squads of 28 make 56 rows. A split or lost row would lower the count, and a row printed
    // again would raise it.
    EXPECT_EQ(rows, 56);
    // The two teams' tables account for two headers, so a third can only come from a table carried
    // on over a page break.
    EXPECT_GT(headers, 2) << "a player table runs onto a new page under its header again";
}

// A word as pdftotext places it, in points from the page's top-left corner.
struct PlacedWord {
    int page = 0;
    QRectF box;
    QString text;
};

// Reads the output of pdftotext -bbox line by line, giving each word the page whose element came
// last before it. `pageSize` ends up as the size of the last page, and the callers apply it to all
// pages. The text stays as the tool escapes it, so it suits comparison with plain words.
QList<PlacedWord> placedWords(const QByteArray &pdf, QSizeF *pageSize)
{
    static const QRegularExpression page(QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\""));
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QList<PlacedWord> words;
    // Starts below zero because the first page element raises it, making the first page number 0.
    int pageNumber = -1;
    const QString html =
        poppler(QStringLiteral("pdftotext"), pdf, {QStringLiteral("-bbox"), QStringLiteral("%1"), QStringLiteral("-")});
    for (const QString &line : html.split(QLatin1Char('\n'))) {
        if (const auto m = page.match(line); m.hasMatch()) {
            ++pageNumber;
            *pageSize = QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
        } else if (const auto w = word.match(line); w.hasMatch()) {
            words.append({pageNumber,
                          QRectF(QPointF(w.captured(1).toDouble(), w.captured(2).toDouble()),
                                 QPointF(w.captured(3).toDouble(), w.captured(4).toDouble())),
                          w.captured(5)});
        }
    }
    return words;
}

// Every word inside the 28 pt margins of its page.
void expectWithinMargins(const QList<PlacedWord> &words, const QSizeF &page)
{
    ASSERT_FALSE(words.isEmpty());
    // Half a point of tolerance is allowed on each side: on a page 600 pt wide, words may reach
    // from 27.5 to 572.5.
    const QRectF area = QRectF(QPointF(0, 0), page).adjusted(28 - 0.5, 28 - 0.5, -28 + 0.5, -28 + 0.5);
    int outside = 0;
    for (const PlacedWord &w : words) {
        // The counter goes up only for a word outside the area. The first five are described one
        // by one; the rest appear only in the total below.
        if (!area.contains(w.box) && ++outside <= 5)
            ADD_FAILURE() << "page " << w.page + 1 << ": \"" << w.text.left(30).toStdString() << "\" at "
                          << w.box.left() << ", " << w.box.top() << " to " << w.box.right() << ", " << w.box.bottom();
    }
    EXPECT_EQ(outside, 0) << "of " << words.size() << " words";
}

// A 120-character name without a space: wrapped within the margins wherever it is written,
// and cut short in the legend, whose line still shows the other team.
TEST(PdfReport, ALongNameWithoutSpacesStaysWithinTheMargins)
{
    REQUIRE_POPPLER();
    PdfReportInputs in = fixtureInputs();
    // Without a space there is no ordinary place to break the line, so the report has to split the
    // name itself.
    in.match.homeName = QString(120, QLatin1Char('W'));
    QSizeF page;
    const QList<PlacedWord> words = placedWords(report(in), &page);
    expectWithinMargins(words, page);

    // This word ends the heading "Statistiques visuelles", under which the legend is the first
    // line.
    const auto visual =
        std::find_if(words.begin(), words.end(), [](const PlacedWord &w) { return w.text == "visuelles"; });
    ASSERT_NE(visual, words.end());
    QStringList legend;
    // Larger than any position on a page, so the first word found below the heading replaces it.
    // If there were none, no word would match it and the legend would come out empty.
    double legendTop = 1e9;
    for (const PlacedWord &w : words) {
        if (w.page == visual->page && w.box.top() > visual->box.bottom())
            legendTop = std::min(legendTop, w.box.top());
    }
    for (const PlacedWord &w : words) {
        // Words whose tops differ by less than 2 pt count as one line, since their boxes need not
        // start at exactly the same height.
        if (w.page == visual->page && std::abs(w.box.top() - legendTop) < 2)
            legend << w.text;
    }
    // Neither name holds a space, so the legend is exactly two words: the shortened home name and
    // the other team's.
    ASSERT_EQ(legend.size(), 2) << legend.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(legend[0].startsWith(QStringLiteral("WWWWWWWWWW")) && legend[0].endsWith(QChar(0x2026)))
        << legend[0].toStdString();
    EXPECT_EQ(legend[1], QStringLiteral("RIVALS"));
}

// A block taller than a page (a team name of 500 words in the 18 pt heading) goes on over the
// next page, every word of it printed once, in order, within the margins.
TEST(PdfReport, ABlockTallerThanAPageGoesOnOverTheNextPage)
{
    REQUIRE_POPPLER();
    PdfReportInputs in = fixtureInputs();
    QStringList name;
    // Numbers padded to three digits make each word different, from mot001 to mot500, so a lost,
    // repeated or swapped word shows in the comparison below.
    for (int i = 1; i <= 500; ++i)
        name << QStringLiteral("mot%1").arg(i, 3, 10, QLatin1Char('0'));
    in.match.homeName = name.join(QLatin1Char(' '));
    QSizeF page;
    const QList<PlacedWord> words = placedWords(report(in), &page);
    expectWithinMargins(words, page);

    // The name is printed in other places too; the first mot001 is the one in the heading.
    const auto first = std::find_if(words.begin(), words.end(), [](const PlacedWord &w) { return w.text == "mot001"; });
    ASSERT_NE(first, words.end());
    QStringList heading;
    // Takes as many words in a row as the name has, without filtering them. A word of another
    // block printed in between would therefore break the equality.
    for (auto it = first; it != words.end() && heading.size() < name.size(); ++it)
        heading << it->text;
    EXPECT_EQ(heading, name);
    // The 500th word stands 499 places after the first; its page must be a later one.
    const auto last = first + (name.size() - 1);
    EXPECT_GT(last->page, first->page) << "the heading goes on over the next page";
}

// Every object the cross-reference table lists starts where the table says, and startxref
// points at the table: what a strict reader checks (poppler silently rebuilds a wrong table).
bool xrefIsExact(const QByteArray &pdf)
{
    static const QRegularExpression startxref(QStringLiteral("startxref\\s+(\\d+)"));
    // The offset stands at the very end of a PDF, just before the end marker, so the last 64 bytes
    // are enough. A file without it gives -1 and is refused below.
    const auto m = startxref.match(QString::fromLatin1(pdf.right(64)));
    const qsizetype xref = m.hasMatch() ? m.captured(1).toLongLong() : -1;
    if (xref < 0 || !pdf.mid(xref).startsWith("xref\n"))
        return false;
    // Skips the five bytes of "xref\n" to reach the line that holds the first object number and
    // the number of entries, for example "0 12".
    qsizetype pos = xref + 5;
    const qsizetype eol = pdf.indexOf('\n', pos);
    const QList<QByteArray> head = pdf.mid(pos, eol - pos).trimmed().split(' ');
    // value() gives an empty item when the line is too short, so a damaged head counts as 0
    // entries and fails the last check.
    const int count = head.value(1).toInt();
    pos = eol + 1;
    // Each entry is exactly 20 bytes: a ten-digit offset, a space, a five-digit generation, a
    // space, the letter at index 17 and a two-byte line end. That is why the loop can step by 20.
    for (int i = 0; i < count; ++i, pos += 20) {
        const QByteArray entry = pdf.mid(pos, 20);
        if (entry.size() < 20)
            return false;
        // Only entries marked 'n' point at an object; free ones, such as entry 0, are passed over.
        // For entry 5 the bytes at its offset must begin with "5 0 obj".
        if (entry.at(17) == 'n' && !pdf.mid(entry.left(10).toLongLong()).startsWith(QByteArray::number(i) + " 0 obj"))
            return false;
    }
    // The numbering must start at object 0, and a table holding that entry alone isn't enough.
    return head.value(0) == "0" && count > 1;
}

// The same match and the same "now" give the same bytes; another "now" changes the stamped
// creation date, and the file still reads whole when the stamp changes length.
TEST(PdfReport, SameMatchSameMomentSameBytes)
{
    const PdfReportInputs in = fixtureInputs();
    const QByteArray first = report(in);
    ASSERT_FALSE(first.isEmpty());
    EXPECT_TRUE(xrefIsExact(first));
    // Another process has another hash seed; a new random seed stands in for it.
    for (int run = 0; run < 8; ++run) {
        // A new seed can change the iteration order of Qt's hash containers. Output that followed
        // such an order could agree once by chance, which eight seeds make unlikely.
        QHashSeed::resetRandomGlobalSeed();
        EXPECT_EQ(report(in), first) << "run " << run;
    }

    // The skip comes after the byte comparisons, which need no tool and have already run by now.
    if (!havePoppler())
        GTEST_SKIP() << "pdfinfo (poppler-utils) is not installed";
    // The same clock time is stamped once in UTC and once an hour ahead of it. The zone is written
    // differently in each, so what follows the stamp can move and the offsets in the table must
    // still fit.
    const struct {
        QDateTime now;
        QString created;
    } moments[] = {
        {QDateTime(QDate(2026, 3, 14), QTime(15, 4, 5), Qt::UTC), QStringLiteral("2026-03-14T15:04:05Z")},
        {QDateTime(QDate(2026, 3, 14), QTime(15, 4, 5), Qt::OffsetFromUTC, 3600),
         QStringLiteral("2026-03-14T15:04:05+01")},
    };
    for (const auto &m : moments) {
        PdfReportInputs other = in;
        other.now = m.now;
        const QByteArray pdf = report(other);
        // Checked directly as well as through pdfinfo, which would repair a wrong table without
        // failing.
        EXPECT_TRUE(xrefIsExact(pdf)) << m.created.toStdString();
        QString errors;
        const QString info =
            poppler(QStringLiteral("pdfinfo"), pdf, {QStringLiteral("-isodates"), QStringLiteral("%1")}, &errors);
        EXPECT_TRUE(info.contains(m.created)) << info.toStdString();
        // pdfinfo can print its facts and still complain about the file, so its error output has
        // to be empty too.
        EXPECT_TRUE(errors.isEmpty()) << errors.toStdString();
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+[1-9]")))) << info.toStdString();
    }
}

TEST(PdfReport, FileNameCarriesTheLocalDateTime)
{
    // The 123 milliseconds are dropped, not rounded, and the time is written with hyphens, since
    // Windows file names can't hold colons.
    EXPECT_EQ(pdfReportFileName(QDateTime(QDate(2026, 3, 14), QTime(15, 4, 5, 123))),
              QStringLiteral("Rapport_Match_2026-03-14T15-04-05.pdf"));
}

} // namespace
} // namespace velorix::testing
