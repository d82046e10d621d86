// SPDX-License-Identifier: GPL-3.0-or-later
// The command-line tools: check and normalise match files.

#include "app/command_line.h"
#include "build_info.h"
#include "core/export/csv_export.h"
#include "core/export/pdf_report.h"
#include "core/match/display_part.h"
#include "core/match/stats_part.h"
#include "core/storage/custom_actions_file.h"
#include "core/storage/snapshot.h"
#include "support/file_helpers.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace velorix::testing {
namespace {

// Runs the command line inside the test process and checks its exit code, output and error text,
// mostly on fixture files. run() gives runCommandLine() two string streams in place of stdout and
// stderr. In these tests 0 means success, 1 a file that cannot be read, used or written, 2 wrong
// arguments, and kOpenWindow that the window should open. Where the app's own result is the
// reference, the test builds it from the same fixture through the core functions. Two tests set an
// environment variable, which the whole process shares, around their runs.
struct CliRun {
    int code;
    QString out;
    QString err;
};

CliRun run(const QStringList &args)
{
    QString out;
    QString err;
    QTextStream o(&out);
    QTextStream e(&err);
    const int code = runCommandLine(args, o, e);
    // QTextStream buffers what it is given; without the flushes the strings copied into the result
    // could lack the end of the text.
    o.flush();
    e.flush();
    return {code, out, err};
}

// VELORIX_FIXTURES has to be a string literal: the compiler joins it with the slash inside
// QStringLiteral. The name is read as Latin-1, so keep fixture names in ASCII.
QString fixture(const char *name)
{
    return QStringLiteral(VELORIX_FIXTURES "/") + QLatin1String(name);
}

TEST(CommandLine, ChecksMatchFilesWithTheAppsOwnReader)
{
    struct Case {
        const char *file;
        int code;
        QString expected; // in stdout for success, in stderr for failure
    };
    // For a refused file the expected text is the place of the fault, counted from zero:
    // database[1].timestampMs is the timestamp of the second entry.
    const Case cases[] = {
        {"snapshot_current.json", 0, QStringLiteral("OK : 4 événement(s)")},
        {"snapshot_legacy.json", 0, QStringLiteral("OK : 2 événement(s)")},
        {"snapshot_fractional_timestamp.json", 1, QStringLiteral("database[1].timestampMs")},
        {"snapshot_string_roster.json", 1, QStringLiteral("awayRoster")},
        {"snapshot_without_database.json", 1, QStringLiteral("database")},
        {"snapshot_number_too_large.json", 1, QStringLiteral("JSON invalide")}, // 1e400: no double holds it
        {"no_such_file.json", 1, QStringLiteral("no_such_file.json")},
    };
    for (const Case &c : cases) {
        const CliRun r = run({QStringLiteral("check"), fixture(c.file)});
        // EXPECT rather than ASSERT lets the loop go on after a mismatch, and the streamed file
        // name tells which case failed.
        EXPECT_EQ(r.code, c.code) << c.file;
        EXPECT_TRUE((c.code == 0 ? r.out : r.err).contains(c.expected))
            << c.file << ": " << r.out.toStdString() << r.err.toStdString();
    }
}

// Every failure names the file and says why in French: nothing of the system's or the JSON
// library's English ("No such file or directory", "[json.exception.parse_error.101]").
TEST(CommandLine, ErrorsNameTheFileAndTheReasonInFrench)
{
    QTemporaryDir dir;
    // Writes a file into the temporary folder and returns its path. The calls sit in the case
    // table, so the files exist before the loop starts, and the QFile closes as the lambda
    // returns, which flushes the bytes to disk.
    const auto file = [&](const char *name, const QByteArray &bytes) {
        const QString path = dir.filePath(QString::fromUtf8(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    };
    const QString match = fixture("report_match.json");
    // Lines and columns count from 1. In text.json the second line has two spaces before "pas",
    // hence column 3. The text of cut.json is 14 characters long, so its unexpected end is at
    // column 15, just past the last one. In latin1.json the byte E8 announces a three-byte UTF-8
    // sequence, but plain letters follow it. The two "report" cases with --csv fail on the output
    // path, the others on a file to be read.
    const struct {
        QStringList args;
        QString file;
        QString reason;
    } cases[] = {
        {{"check", dir.filePath("absent.json")}, dir.filePath("absent.json"), "fichier introuvable"},
        {{"check", dir.filePath("absent/x.json")}, dir.filePath("absent/x.json"), "dossier introuvable"},
        {{"check", dir.path()}, dir.path(), "c'est un dossier, pas un fichier"},
        {{"check", file("empty.json", "")}, dir.filePath("empty.json"), "JSON invalide (fichier vide)"},
        {{"check", file("text.json", "{\"version\": 2,\n  pas du JSON")},
         dir.filePath("text.json"),
         "JSON invalide (erreur de syntaxe, ligne 2, colonne 3)"},
        {{"check", file("cut.json", "{\"version\": 2,")},
         dir.filePath("cut.json"),
         "JSON invalide (fin du fichier inattendue, ligne 1, colonne 15)"},
        {{"check", file("latin1.json", "{\"homeName\": \"Ferri\xe8re\"}")},
         dir.filePath("latin1.json"),
         "JSON invalide (texte qui n'est pas de l'UTF-8 valide"},
        {{"report", fixture("snapshot_number_too_large.json"), "--stats", "-"},
         fixture("snapshot_number_too_large.json"),
         "JSON invalide (nombre hors limites"},
        {{"report", match, "--csv", dir.path()}, dir.path(), "c'est un dossier, pas un fichier"},
        {{"report", match, "--csv", dir.filePath("absent/x.csv")}, dir.filePath("absent/x.csv"), "dossier introuvable"},
        {{"report", match, "--stats", "-", "--custom-actions", dir.filePath("absent.json")},
         dir.filePath("absent.json"),
         "fichier introuvable"},
    };
    for (const auto &c : cases) {
        const CliRun r = run(c.args);
        SCOPED_TRACE(r.err.toStdString());
        EXPECT_EQ(r.code, 1);
        // Compared from the start of the text, so no other message may come first. Some reasons
        // stop before the closing bracket, which leaves the position after them open.
        EXPECT_TRUE(r.err.startsWith(QStringLiteral("Erreur : ") + c.file + QStringLiteral(" : ") + c.reason));
        // "Erreur" does not match [Ee]rror, so the French prefix passes. The paths are part of the
        // searched text: a new case must not use a file name that contains one of these words.
        EXPECT_FALSE(r.err.contains(QRegularExpression(QStringLiteral("exception|[Ee]rror|No such|directory|parse"))));
    }
}

// `velorix FILE`: the window offers to import the file; a word that is no file gets the usage.
TEST(CommandLine, ALoneFileIsForTheWindow)
{
    const QString received = fixture("report_match.json");
    // The same existing path is judged by its place: alone it belongs to the window, after "check"
    // it is that command's argument.
    EXPECT_FALSE(isCommand({received}));
    EXPECT_TRUE(isCommand({QStringLiteral("frobnicate")}));
    EXPECT_TRUE(isCommand({QStringLiteral("check"), received}));
    // Said before any window opens.
    ASSERT_TRUE(isCommand({QStringLiteral("velorix_absent.json")}));
    const CliRun absent = run({QStringLiteral("velorix_absent.json")});
    EXPECT_EQ(absent.code, 1);
    // The path comes back as it was typed, relative and not expanded to a full one.
    EXPECT_EQ(absent.err, QStringLiteral("Erreur : velorix_absent.json : fichier introuvable\n"));

    QString err;
    QTextStream e(&err);
    std::optional<QString> file;
    EXPECT_EQ(checkWindowArguments({received}, e, &file), kOpenWindow);
    EXPECT_EQ(file, received);
    // Emptied so that the check at the end proves that neither of the two refused calls stored a
    // file.
    file.reset();
    EXPECT_EQ(checkWindowArguments({QStringLiteral("velorix_absent.json")}, e, &file), 1);
    // Two files are an error of usage, code 2, although both exist; one missing file gives 1.
    EXPECT_EQ(checkWindowArguments({received, received}, e, &file), 2);
    e.flush();
    EXPECT_FALSE(file);
    // The calls share one stream, so the text holds the messages of both and its start alone is
    // compared. It also shows that the accepted call before them wrote nothing.
    EXPECT_TRUE(err.startsWith(QStringLiteral("Erreur : velorix_absent.json : fichier introuvable\nUsage")))
        << err.toStdString();
}

TEST(CommandLine, NormalizeWritesWhatTheAppWouldWrite)
{
    const CliRun r = run({QStringLiteral("check"), fixture("snapshot_legacy.json"), QStringLiteral("--normalize")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // A single newline means that the whole document stands on one line and nothing else is
    // printed beside it.
    EXPECT_EQ(r.out.count(QLatin1Char('\n')), 1);
    const Json j = decodeJson(r.out.trimmed().toUtf8());
    EXPECT_EQ(j["homeScore"], 2); // legacy keys come out under their current names
    EXPECT_EQ(j["homeGoalies"], Json::array({1, 12}));
    EXPECT_FALSE(j.contains("orvaneScore"));
    EXPECT_EQ(j["halfDuration"], "30");
    // Compared as text because the JSON values 0 and 0.0 are equal as numbers; the decimal form
    // itself is what has to be written.
    EXPECT_EQ(j["database"][0]["shotX"].dump(), "0.0");

    // The option may also stand before the file, and normalising does not let through a document
    // that the plain check refuses.
    EXPECT_EQ(
        run({QStringLiteral("check"), QStringLiteral("--normalize"), fixture("snapshot_without_database.json")}).code,
        1);
}

// The match's figures were counted by hand into report_match_stats.json; its custom actions
// "Pot" and "Poteau" prefix each other, so a "Poteau" event counts under both.
TEST(CommandLine, ReportWritesBothTeamsStatisticsAsCountedByHand)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("stats.json"));
    const QStringList args = {QStringLiteral("report"),           fixture("report_match.json"),
                              QStringLiteral("--stats"),          out,
                              QStringLiteral("--custom-actions"), fixture("report_custom_actions.json")};
    const CliRun toFile = run(args);
    ASSERT_EQ(toFile.code, 0) << toFile.err.toStdString();
    const Json expected = readJson(fixture("report_match_stats.json"));
    // Both sides are parsed first, so indentation and line ends do not matter here.
    EXPECT_EQ(readJson(out), expected);

    QStringList toStdout = args;
    // Index 3 is the value after --stats; "-" sends the same statistics to stdout.
    toStdout[3] = QStringLiteral("-");
    const CliRun r = run(toStdout);
    ASSERT_EQ(r.code, 0);
    EXPECT_EQ(decodeJson(r.out.toUtf8()), expected);
}

TEST(CommandLine, ReportTakesTheUsersCustomActionsUnlessGivenAFile)
{
    QTemporaryDir data;
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    // The user's list is looked up below this folder, so the test finds the copy made here and not
    // the real list of whoever runs it.
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    // QFile::copy() does not create folders, so this one has to exist first.
    QDir(data.path()).mkpath(QStringLiteral("Velorix"));
    QFile::copy(fixture("report_custom_actions.json"), data.filePath(QStringLiteral("Velorix/custom_actions.json")));

    const CliRun r =
        run({QStringLiteral("report"), fixture("report_match.json"), QStringLiteral("--stats"), QStringLiteral("-")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // No --custom-actions was given, so the action can only have come from the list in the data
    // folder.
    EXPECT_EQ(decodeJson(r.out.toUtf8())["home"]["counts"]["🏷️ Pot"], 1);

    // A file given on the command line must be read; the user's own damaged list is ignored.
    const QString damaged = data.filePath(QStringLiteral("Velorix/custom_actions.json"));
    QFile f(damaged);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Well-formed JSON, so what gets it refused is its content and not its syntax.
    f.write("[{\"id\": 3}]");
    // The runs below open the file by its path; closing it writes out what is still buffered.
    f.close();
    EXPECT_EQ(run({QStringLiteral("report"), fixture("report_match.json"), QStringLiteral("--stats"),
                   QStringLiteral("-"), QStringLiteral("--custom-actions"), damaged})
                  .code,
              1);
    // The same damaged file, now found as the user's own list and not named on the command line:
    // the report is still made, without the action that the intact list had added.
    const CliRun ignored =
        run({QStringLiteral("report"), fixture("report_match.json"), QStringLiteral("--stats"), QStringLiteral("-")});
    EXPECT_EQ(ignored.code, 0);
    EXPECT_FALSE(decodeJson(ignored.out.toUtf8())["home"]["counts"].contains("🏷️ Pot"));
    qputenv("XDG_DATA_HOME", saved);
}

// The CSV of "report --csv" is the file the app exports for the same match, byte for byte,
// whether it goes to a file, to stdout or beside the statistics.
TEST(CommandLine, ReportCsvWritesTheAppsExportOfTheMatch)
{
    const Json doc = readJson(fixture("report_match.json"));
    // Built without custom actions although the runs below pass some: they must not change a byte
    // of the CSV.
    const QByteArray expected = matchCsv(restoredState(MatchState{}, doc));
    // Guards the comparisons below against an export that is empty or holds little more than its
    // header.
    ASSERT_GT(expected.count('\n'), 10);

    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("events.csv"));
    const QString stats = dir.filePath(QStringLiteral("stats.json"));
    // One run with two outputs; asking for the statistics as well must leave the CSV as it is.
    const CliRun both = run({QStringLiteral("report"), fixture("report_match.json"), QStringLiteral("--csv"), csv,
                             QStringLiteral("--custom-actions"), fixture("report_custom_actions.json"),
                             QStringLiteral("--stats"), stats});
    ASSERT_EQ(both.code, 0) << both.err.toStdString();
    EXPECT_EQ(readWholeFile(csv), expected);
    EXPECT_EQ(readJson(stats), readJson(fixture("report_match_stats.json")));

    const CliRun toStdout =
        run({QStringLiteral("report"), fixture("report_match.json"), QStringLiteral("--csv"), QStringLiteral("-"),
             QStringLiteral("--custom-actions"), fixture("report_custom_actions.json")});
    ASSERT_EQ(toStdout.code, 0) << toStdout.err.toStdString();
    // The captured text is a QString, so it is turned back into UTF-8 before its bytes are
    // compared.
    EXPECT_EQ(toStdout.out.toUtf8(), expected);
}

// A folder shared by several tests, which only read it; a test that needs other files in it works
// on a copy.
QString seasonLibrary()
{
    return fixture("season_library");
}

TEST(CommandLine, SeasonJsonSumsTheLibrary)
{
    const CliRun r = run({QStringLiteral("season"), seasonLibrary(), QStringLiteral("--json")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // The figures hang together, which helps when the library changes: shots are goals plus missed
    // (3 + 1 = 4 for number 7), wins, draws and losses add up to the matches (1 + 2 + 1 = 4), and
    // the difference is 80 - 78 = 2.
    const Json expected = Json::parse(R"({
      "players": [
        {"number": 4, "matches": 1, "goals": 0, "missed": 1, "turnovers": 0, "interceptions": 0, "saves": 0, "fouls": 0, "shots": 1},
        {"number": 7, "matches": 2, "goals": 3, "missed": 1, "turnovers": 1, "interceptions": 1, "saves": 0, "fouls": 1, "shots": 4},
        {"number": 9, "matches": 2, "goals": 0, "missed": 1, "turnovers": 0, "interceptions": 0, "saves": 3, "fouls": 0, "shots": 1}
      ],
      "team": {"matches": 4, "wins": 1, "draws": 2, "losses": 1, "goalsFor": 80, "goalsAgainst": 78, "difference": 2},
      "opponents": ["ADVERSAIRE", "RIVALS"]
    })");
    const Json got = decodeJson(r.out.toUtf8());
    EXPECT_EQ(got, expected);
    EXPECT_EQ(keysOf(got["players"][0]), keysOf(expected["players"][0]));
    EXPECT_EQ(keysOf(got["team"]), keysOf(expected["team"]));
    // An unreadable match does not fail the command. The notice goes to stderr, so stdout remains
    // a document that can be parsed.
    EXPECT_TRUE(r.err.contains(QStringLiteral("1 match(s) illisible(s)"))) << r.err.toStdString();
}

TEST(CommandLine, SeasonTextReadsLikeTheScreen)
{
    const CliRun r = run({QStringLiteral("season"), seasonLibrary()});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // The spaces are part of the expected text, so a changed column width fails here. The first
    // line holds the figures of number 7 from the JSON test: 2 matches, 3 goals, 4 shots, and 3 /
    // 4 = 75%.
    for (const QString &line :
         {QStringLiteral("#7           2     3     4 (75%)       1              1       0       1"),
          QStringLiteral("Bilan de la saison : 4 matchs"), QStringLiteral("Victoires 1   Nuls 2   Défaites 1"),
          QStringLiteral("Différence +2"), QStringLiteral("V  vs RIVALS"),
          QStringLiteral("31 - 28    20 mars 2026, 10:00")})
        EXPECT_TRUE(r.out.contains(line)) << line.toStdString() << "\n" << r.out.toStdString();

    // A folder without matches is a normal result, code 0 with the texts for an empty season,
    // while a folder that does not exist is an error, code 1.
    QTemporaryDir empty;
    const CliRun none = run({QStringLiteral("season"), empty.path()});
    EXPECT_EQ(none.code, 0);
    EXPECT_TRUE(none.out.contains(QStringLiteral("Aucun joueur trouvé")));
    EXPECT_TRUE(none.out.contains(QStringLiteral("Aucun match sauvegardé pour l'instant.")));

    const QString missing = empty.filePath(QStringLiteral("nothing_here"));
    const CliRun absent = run({QStringLiteral("season"), missing, QStringLiteral("--json")});
    EXPECT_EQ(absent.code, 1);
    EXPECT_TRUE(absent.err.contains(missing));
    EXPECT_FALSE(QFileInfo::exists(missing)); // listing would have made it
    // No folder, two folders, and an option that belongs to "report".
    for (const QStringList &bad :
         {QStringList{QStringLiteral("season")}, QStringList{QStringLiteral("season"), empty.path(), empty.path()},
          QStringList{QStringLiteral("season"), empty.path(), QStringLiteral("--csv")}})
        EXPECT_EQ(run(bad).code, 2) << bad.join(' ').toStdString();
}

TEST(CommandLine, SeasonListsTheActionsBehindAFigure)
{
    // #7's goals: two against Rivals, one in the match with "rivals" typed otherwise; the goal
    // of a #7 off the roster and the away #7's goal are not theirs.
    const CliRun goals =
        run({QStringLiteral("season"), seasonLibrary(), QStringLiteral("--player"), QStringLiteral("7"),
             QStringLiteral("--action"), QStringLiteral("but"), QStringLiteral("--json")});
    ASSERT_EQ(goals.code, 0) << goals.err.toStdString();
    const Json actions = decodeJson(goals.out.toUtf8())["actions"];
    // ASSERT, because the loop below would pass without checking anything if the list were empty.
    ASSERT_EQ(actions.size(), 3u);
    for (const Json &a : actions) {
        EXPECT_EQ(a["player"], 7);
        EXPECT_EQ(a["opponent"], "RIVALS");
        // Only the start is compared; what follows the action's name in the title is left open.
        EXPECT_TRUE(QString::fromStdString(a["title"].get<std::string>()).startsWith(QStringLiteral("🟢 But")));
    }

    const CliRun text = run({QStringLiteral("season"), seasonLibrary(), QStringLiteral("--player"), QStringLiteral("7"),
                             QStringLiteral("--action"), QStringLiteral("tir")});
    ASSERT_EQ(text.code, 0);
    // Four, because "tir" takes in the missed shot beside the three goals, in line with the 4
    // shots of number 7 in the season's table.
    EXPECT_TRUE(text.out.startsWith(QStringLiteral("4 action(s)\n"))) << text.out.toStdString();
    EXPECT_TRUE(text.out.contains(QStringLiteral("vs RIVALS · 5 mars 2026"))) << text.out.toStdString();

    // The command and the folder are right in these runs, so code 2 comes from the filter: a
    // number in letters, an unknown zone, an English action name, an option without its value.
    for (const QStringList &bad :
         {QStringList{QStringLiteral("--player"), QStringLiteral("sept")},
          QStringList{QStringLiteral("--zone"), QStringLiteral("Lune")},
          QStringList{QStringLiteral("--action"), QStringLiteral("goal")}, QStringList{QStringLiteral("--player")}}) {
        const CliRun r = run(QStringList{QStringLiteral("season"), seasonLibrary()} + bad);
        EXPECT_EQ(r.code, 2) << bad.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("Erreur"))) << r.err.toStdString();
    }
}

TEST(CommandLine, SeasonNamesTheFilesItLeavesOut)
{
    QTemporaryDir folder;
    // Works on a copy, since the two files added below would change the counts of the other season
    // tests.
    for (const QString &name : QDir(seasonLibrary()).entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(seasonLibrary() + QLatin1Char('/') + name, folder.filePath(name)));
    // Two different faults: this text is not JSON, while the next file parses but lacks the
    // required "database" key.
    ASSERT_TRUE(writeFileAtomically(folder.filePath(QStringLiteral("match_999.json")), "not JSON at all"));
    ASSERT_TRUE(writeFileAtomically(folder.filePath(QStringLiteral("match_998.json")), R"({"a":1})"));

    const CliRun r = run({QStringLiteral("season"), folder.path(), QStringLiteral("--json")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // The same four matches as without them: neither is counted as a 0 - 0 draw.
    EXPECT_EQ(decodeJson(r.out.toUtf8())["team"]["matches"], 4);
    // Each named with its reason, in French: no word of the JSON library's English.
    const QStringList lines = r.err.split(QLatin1Char('\n'));
    // The "n" of "not JSON at all" could begin null, so the syntax breaks at the "o", column 2.
    // QStringList::contains() compares whole lines, so nothing may stand before or after the
    // expected text.
    for (const QString &line :
         {QStringLiteral("match_999.json : JSON invalide (erreur de syntaxe, ligne 1, colonne 2)"),
          QStringLiteral("match_998.json : database : cl\u00e9 obligatoire absente")})
        EXPECT_TRUE(lines.contains(QStringLiteral("Attention : ") + line)) << r.err.toStdString();
}

// The command line writes the bytes the app builds for the same match and the same moment,
// which SOURCE_DATE_EPOCH pins.
TEST(CommandLine, ReportPdfWritesWhatTheAppWrites)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("rapport.pdf"));
    const QByteArray saved = qgetenv("SOURCE_DATE_EPOCH");
    qputenv("SOURCE_DATE_EPOCH", "1773500645");
    const CliRun r = run({QStringLiteral("report"), fixture("report_match.json"), QStringLiteral("--pdf"), out,
                          QStringLiteral("--custom-actions"), fixture("report_custom_actions.json")});
    // Restored before the first ASSERT, which would leave the test at once and let the pinned time
    // reach later tests. A null array means that the variable was not set, which differs from set
    // but empty.
    if (saved.isNull())
        qunsetenv("SOURCE_DATE_EPOCH");
    else
        qputenv("SOURCE_DATE_EPOCH", saved);
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty());

    // The match is rebuilt as the app holds it. Its custom actions are read from their own file,
    // the one the command was given.
    MatchState match = restoredState(MatchState{}, readJson(fixture("report_match.json")));
    match.customActions = readCustomActions(fixture("report_custom_actions.json"));
    const DisplayPart display(match);
    // The same second as in SOURCE_DATE_EPOCH above; with another moment the two documents could
    // not be expected to match byte for byte.
    const auto app =
        pdfReport(StatsPart(match, display, nullptr).pdfReportInputs(QDateTime::fromSecsSinceEpoch(1773500645)));
    // The result may hold no document, and it is dereferenced below.
    ASSERT_TRUE(app);
    EXPECT_EQ(readWholeFile(out), *app);
}

TEST(CommandLine, ReportRefusesWhatItCannotDo)
{
    // Code 1 stands for files: an input that is missing or refused, or an output in a folder that
    // does not exist. Code 2 stands for arguments that make no sense whatever the files hold: no
    // output asked for, no match file, an option given twice or without its value, or two outputs
    // that would mix on stdout.
    const struct {
        QStringList args;
        int code;
    } cases[] = {
        {{"report", fixture("no_such_file.json"), "--stats", "-"}, 1},
        {{"report", fixture("snapshot_without_database.json"), "--stats", "-"}, 1},
        {{"report", fixture("snapshot_number_too_large.json"), "--stats", "-"}, 1},
        {{"report", fixture("report_match.json"), "--stats", "/no/such/folder/stats.json", "--custom-actions",
          fixture("report_custom_actions.json")},
         1},
        {{"report", fixture("report_match.json")}, 2},
        {{"report", "--stats", "-"}, 2},
        {{"report", fixture("report_match.json"), "--stats", "-", "--stats", "-"}, 2},
        {{"report", fixture("report_match.json"), "--pdf", "-"}, 2}, // binary: never to stdout
        {{"report", fixture("report_match.json"), "--pdf", "/no/such/folder/report.pdf"}, 1},
        {{"report", fixture("report_match.json"), "--csv", "-", "--csv", "x.csv"}, 2},
        {{"report", fixture("report_match.json"), "--csv", "-", "--stats", "-"}, 2},
        {{"report", fixture("report_match.json"), "--custom-actions", fixture("report_custom_actions.json")}, 2},
        {{"report", fixture("report_match.json"), "--csv"}, 2},
        {{"report", fixture("report_match.json"), "--csv", "/no/such/folder/events.csv"}, 1},
    };
    for (const auto &c : cases) {
        const CliRun r = run(c.args);
        EXPECT_EQ(r.code, c.code) << c.args.join(' ').toStdString();
        // A refused run explains itself on stderr and leaves stdout empty, so a program reading
        // the pipe never takes part of a report for a whole one.
        EXPECT_FALSE(r.err.isEmpty());
        EXPECT_TRUE(r.out.isEmpty());
    }
}

TEST(CommandLine, HelpVersionAndNothingToDo)
{
    // No arguments at all is not an error: the caller is told to open the window.
    EXPECT_EQ(run({}).code, kOpenWindow);
    const CliRun version = run({QStringLiteral("--version")});
    EXPECT_EQ(version.code, 0);
    EXPECT_TRUE(version.out.contains(QStringLiteral(VELORIX_VERSION)));
    EXPECT_TRUE(version.out.contains(QStringLiteral(VELORIX_BUILD_NUMBER)));
    const CliRun help = run({QStringLiteral("--help")});
    EXPECT_EQ(help.code, 0);
    EXPECT_TRUE(help.out.contains(QStringLiteral("check")));
    // Looks for the commands and options by name, so the wording around them can change freely.
    for (const char *command :
         {"check FICHIER", "report FICHIER", "--stats", "--csv", "--pdf", "season DOSSIER", "--json"})
        EXPECT_TRUE(help.out.contains(QLatin1String(command))) << command;
    // An unknown command, a missing file and one file too many. Nothing here creates "a" or "b",
    // yet the code is 2 and not 1: the number of arguments is judged before a file is opened.
    for (const QStringList &bad : {QStringList{QStringLiteral("frobnicate")}, QStringList{QStringLiteral("check")},
                                   QStringList{QStringLiteral("check"), QStringLiteral("a"), QStringLiteral("b")}}) {
        const CliRun r = run(bad);
        EXPECT_EQ(r.code, 2) << bad.join(' ').toStdString();
        EXPECT_FALSE(r.err.isEmpty());
    }
}

} // namespace
} // namespace velorix::testing
