// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"

#include "app/render_command.h"
#include "build_info.h"
#include "core/court/court.h"
#include "core/export/csv_export.h"
#include "core/export/exchange.h"
#include "core/export/pdf_report.h"
#include "core/match/display_part.h"
#include "core/match/main_screen_state.h"
#include "core/match/silent_ports.h"
#include "core/match/stats_part.h"
#include "core/stats/season_stats.h"
#include "core/storage/app_data_dir.h"
#include "core/storage/atomic_file.h"
#include "core/storage/custom_actions_file.h"
#include "core/storage/json_codec.h"
#include "core/storage/match_file.h"
#include "core/storage/match_library.h"

#include <QDateTime>
#include <QFileInfo>
#include <algorithm>
#include <functional>
#include <iterator>

namespace velorix {

namespace {

// These are the exit codes. runReport and runRender also return kUsage as a signal: runCommandLine
// then falls through to its end and prints the help once.
constexpr int kOk = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

// The caller picks the stream: standard output when help was asked for, the error stream when the
// arguments were wrong.
void printUsage(QTextStream &s)
{
    s << "Usage : velorix [commande]\n"
         "  (sans argument)               ouvre l'application\n"
         "  FICHIER                       ouvre l'application et propose d'importer ce fichier\n"
         "                                (match ou actions personnalisées reçus)\n"
         "  check FICHIER                 vérifie qu'un fichier de match (sauvegarde automatique,\n"
         "                                entrée de « Mes matchs » ou export) peut être ouvert\n"
         "  check FICHIER --normalize     affiche le match tel que l'application le réécrit\n"
         "  report FICHIER [--stats SORTIE|-] [--csv SORTIE|-] [--pdf SORTIE] [--custom-actions FICHIER]\n"
         "                                écrit les sorties demandées (au moins une) dans SORTIE,\n"
         "                                ou sur la sortie standard pour - :\n"
         "                                --stats  les statistiques des deux équipes (comptes par\n"
         "                                         période, efficacité, rapport écrit, joueurs,\n"
         "                                         gardiens) en JSON\n"
         "                                --csv    la liste des événements en CSV, comme\n"
         "                                         « Exporter en CSV » l'écrit\n"
         "                                --pdf    le rapport de match en PDF (dans un fichier), daté\n"
         "                                         de maintenant ou de SOURCE_DATE_EPOCH\n"
         "                                (actions personnalisées : ce fichier, sinon les vôtres)\n"
         "  season DOSSIER [--json]       statistiques de la saison sur tous les matchs du dossier\n"
         "                                (un dossier « Mes matchs ») : joueurs et bilan de l'équipe,\n"
         "                                en tableau, ou en JSON avec --json\n"
         "    [--player N] [--zone Z] [--action TYPE]\n"
         "                                les actions de la saison derrière un chiffre, match par\n"
         "                                match : du joueur N (à l'effectif du match), tirées du\n"
         "                                secteur Z (Aile G, Pivot, Aile D, Arrière G, Central,\n"
         "                                Arrière D), du type TYPE (but, tir, tir-rate, perte,\n"
         "                                interception, arret, faute)\n"
         "  render FICHIER --video VIDEO --playlist highlights|sequences|player:N|recap\n"
         "         [--team HOME|AWAY] [--player N] [--zone Z] [--action ACTION]\n"
         "         [--label ÉTIQUETTE] -o SORTIE.mp4\n"
         "                                écrit la playlist en vidéo 720p, dessins et légendes\n"
         "                                compris, avec les filtres de l'écran d'analyse ; une\n"
         "                                action nommée comme pour season (but, tir…) prend\n"
         "                                ce que compte ce chiffre des statistiques\n"
         "  --help                        affiche cette aide\n"
         "  --version                     affiche la version\n";
}

// Every failure says which file and why, in French: "Erreur : {file} : {reason}".
int failed(QTextStream &err, const QString &file, const QString &reason)
{
    // Writing the message and returning the code together lets a caller finish with a single
    // return statement.
    err << "Erreur : " << file << " : " << reason << "\n";
    return kFailed;
}

int check(const QString &path, bool normalize, QTextStream &out, QTextStream &err)
{
    QString readError;
    const auto bytes = readWholeFile(path, &readError);
    if (!bytes)
        return failed(err, path, readError);
    try {
        // A plain check stops once the match is restored and counts its events. With normalize,
        // the file goes through the autosave of a full screen state and is printed as that state
        // writes it. A SnapshotError from either path ends in the handler below.
        if (!normalize) {
            // The same reading as the app's restore, applied to a blank state.
            const MatchState restored = readSnapshotFile(MatchState{}, *bytes).match;
            out << "OK : " << restored.events.size() << " événement(s)\n";
            return kOk;
        }
        // Declared before the state that receives its ports, so it is destroyed after it.
        SilentPorts ports;
        MainScreenState state(ports.ports());
        state.autosave().restoreSnapshot(*bytes);
        out << QString::fromUtf8(state.autosave().snapshotBytes()) << "\n";
        return kOk;
    } catch (const SnapshotError &e) {
        return failed(err, path, QString::fromStdString(e.what()));
    }
}

Json countsJson(const TeamCounts &counts)
{
    // Starting from an explicit object makes a team without counts come out as {} and not as null.
    // The arrays below are started explicitly for the same reason.
    Json j = Json::object();
    for (const auto &[key, value] : counts.entries())
        j[key.toStdString()] = value;
    return j;
}

// The score is passed in separately because statsJson takes it from the match, while the rest
// comes from the computed statistics.
Json teamJson(const TeamStats &stats, int score)
{
    Json periods = Json::array();
    // Labels and counts are parallel lists: index i names the same period in both, so periodCounts
    // must be at least as long as periodLabels.
    for (int i = 0; i < stats.periodLabels.size(); ++i)
        periods.push_back(
            {{"label", toJsonText(stats.periodLabels[i])}, {"counts", countsJson(stats.periodCounts[i])}});
    Json players = Json::array();
    for (const PlayerFigures &p : stats.players)
        players.push_back({{"number", p.number},
                           {"goals", p.goals},
                           {"shots", p.shots},
                           {"efficiency", p.efficiency},
                           {"turnovers", p.turnovers},
                           {"saves", p.saves}});
    Json goalkeepers = Json::array();
    // A percentage or zone that is absent is written as null, so the key is still there for a
    // reader. Both arms of each choice are made Json values to give the expression one type.
    for (const GoalkeeperFigures &g : stats.goalkeepers)
        goalkeepers.push_back({{"number", g.number},
                               {"saves", g.saves},
                               {"conceded", g.conceded},
                               {"percentage", g.percentage ? Json(*g.percentage) : Json(nullptr)},
                               {"zone", g.zone ? toJsonText(*g.zone) : Json(nullptr)},
                               {"zoneCount", g.zoneCount}});
    return {{"name", toJsonText(stats.name)},
            {"score", score},
            {"counts", countsJson(stats.total)},
            {"periods", periods},
            {"efficiency", stats.efficiency},
            {"report", toJsonText(stats.report)},
            {"players", players},
            {"goalkeepers", goalkeepers}};
}

// The custom actions of the report: the given file, which must be readable, or else the
// user's own list when there is one that reads.
std::optional<QList<CustomActionMeta>> reportCustomActions(const std::optional<QString> &file, QTextStream &err)
{
    // The result has three meanings: a list to use, an empty list when the user has none or it
    // cannot be read, and nullopt when the file that was asked for failed and the message is
    // already written.
    try {
        // A file named on the command line takes precedence, and the user's own list is then not
        // looked at.
        if (file)
            return readCustomActions(*file);
        if (const auto dir = AppDataDir::open(); dir && QFileInfo::exists(dir->customActionsFile()))
            return readCustomActions(dir->customActionsFile());
        return QList<CustomActionMeta>{};
    } catch (const std::exception &e) {
        if (!file)
            return QList<CustomActionMeta>{}; // the app ignores a damaged list as well
        // The returned code is dropped here because report turns the nullopt into kFailed itself.
        failed(err, *file, QString::fromStdString(e.what()));
        return std::nullopt;
    }
}

// Writes one output of a command: to stdout for "-", else atomically to the file.
bool writeOutput(const QString &path, const QByteArray &bytes, QTextStream &out, QTextStream &err)
{
    // The bytes are decoded as UTF-8 for the text stream, so this path suits text outputs alone.
    // runReport turns down "-" for the PDF before getting here.
    if (path == QLatin1String("-")) {
        out << QString::fromUtf8(bytes);
        return true;
    }
    QString writeError;
    if (writeFileAtomically(path, bytes, &writeError))
        return true;
    failed(err, path, writeError);
    return false;
}

QByteArray statsJson(const MatchState &match)
{
    // StatsPart is built from both the match and this display, so the display is created first and
    // outlives it.
    const DisplayPart display(match);
    const StatsPart stats(match, display, nullptr);
    // The flag passed to teamStats picks the side, true for home, and must agree with the score
    // beside it.
    const Json doc = {{"home", teamJson(stats.teamStats(true), match.homeScore)},
                      {"away", teamJson(stats.teamStats(false), match.awayScore)}};
    // The dump is indented by two spaces and has no final line break, so one is added.
    return QByteArray::fromStdString(doc.dump(2)) + '\n';
}

// What "report" was asked: the match, its custom actions, and one file per output.
struct ReportRequest {
    // An empty field means the option was not given. runReport relies on this to spot a repeated
    // option, and report relies on the match having been filled in before it is called.
    std::optional<QString> match;
    std::optional<QString> customActions;
    std::optional<QString> stats;
    std::optional<QString> csv;
    std::optional<QString> pdf;
};

// The options of "report" that take a value. An output is one more row here and one more
// entry in reportOutputs.
const std::pair<QLatin1String, std::optional<QString> ReportRequest::*> kReportOptions[] = {
    {QLatin1String("--stats"), &ReportRequest::stats},
    {QLatin1String("--csv"), &ReportRequest::csv},
    {QLatin1String("--pdf"), &ReportRequest::pdf},
    {QLatin1String("--custom-actions"), &ReportRequest::customActions},
};

// The report's date: now, or SOURCE_DATE_EPOCH (seconds since 1970) when it is set, the usual
// way to ask a tool for output that does not change from one run to the next.
QDateTime reportNow()
{
    bool ok = false;
    // The conversion fails when the variable is unset, empty or not a whole number, and the
    // current time is used then. A value of 0 converts, so it gives the first second of 1970.
    const qint64 epoch = qEnvironmentVariable("SOURCE_DATE_EPOCH").toLongLong(&ok);
    return ok ? QDateTime::fromSecsSinceEpoch(epoch) : QDateTime::currentDateTime();
}

// Unlike the other two outputs this one can fail, so it takes the error pointer itself and goes
// into reportOutputs without the adapter used there.
std::optional<QByteArray> pdfBytes(const MatchState &match, QString *error)
{
    const DisplayPart display(match);
    return pdfReport(StatsPart(match, display, nullptr).pdfReportInputs(reportNow()), error);
}

struct ReportOutput {
    // Points into the ReportRequest given to reportOutputs, so that request must outlive the list.
    const std::optional<QString> *path;
    // The bytes of the output; nothing (and `error` set) when they cannot be made.
    std::function<std::optional<QByteArray>(const MatchState &, QString *error)> make;
};

// The order of this list is the order in which report writes the files. runReport also walks it to
// count outputs, so a new row is covered by both.
QList<ReportOutput> reportOutputs(const ReportRequest &r)
{
    // Adapts a maker that cannot fail to the common signature: the error pointer is ignored and
    // the bytes are always present. It takes a plain function pointer, to which the CSV lambda
    // converts because it captures nothing.
    const auto always = [](QByteArray (*make)(const MatchState &)) {
        return [make](const MatchState &m, QString *) -> std::optional<QByteArray> { return make(m); };
    };
    return {{&r.stats, always(&statsJson)},
            {&r.csv, always([](const MatchState &m) { return matchCsv(m); })},
            {&r.pdf, &pdfBytes}};
}

// The match and the custom actions are both read before the first output is made, so a bad input
// file leaves no output behind. An output that fails stops the loop, but those written before it
// stay.
int report(const ReportRequest &request, QTextStream &out, QTextStream &err)
{
    const QString &matchPath = *request.match;
    QString readError;
    const auto bytes = readWholeFile(matchPath, &readError);
    if (!bytes)
        return failed(err, matchPath, readError);
    MatchState match;
    try {
        match = readSnapshotFile(MatchState{}, *bytes).match;
    } catch (const SnapshotError &e) {
        return failed(err, matchPath, QString::fromStdString(e.what()));
    }
    const auto customActions = reportCustomActions(request.customActions, err);
    if (!customActions)
        return kFailed;
    // Replaces whatever list the restored match holds, even with an empty one, so the outputs
    // depend on the chosen list.
    match.customActions = *customActions;

    for (const ReportOutput &o : reportOutputs(request)) {
        // The pointer itself is set in each row; what is tested is whether the option it points to
        // was given.
        if (!*o.path)
            continue;
        QString error;
        const std::optional<QByteArray> bytes = o.make(match, &error);
        // The message names the output and not the match, since the match has already been read by
        // then.
        if (!bytes)
            return failed(err, **o.path, error);
        if (!writeOutput(**o.path, *bytes, out, err))
            return kFailed;
    }
    return kOk;
}

// "report MATCH --stats OUT --csv OUT [--custom-actions FILE]": options in any order after the
// match, each at most once, at least one output, at most one of them on stdout.
int runReport(const QStringList &args, QTextStream &out, QTextStream &err)
{
    ReportRequest request;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        // Looking options up in the table keeps this loop the same for each of them: the row found
        // says which field of the request to fill.
        const auto option = std::find_if(std::begin(kReportOptions), std::end(kReportOptions),
                                         [&](const auto &o) { return a == o.first; });
        if (option != std::end(kReportOptions)) {
            std::optional<QString> &value = request.*(option->second);
            // Refuses an option that ends the line without a value and one that was already given,
            // as in "--csv a --csv b".
            if (i + 1 >= args.size() || value)
                return kUsage;
            // Advancing i here consumes the value, so the next turn does not take it for the
            // match. It is taken as it stands, which is how "-" gets through as an output.
            value = args[++i];
        } else if (!a.startsWith(QLatin1String("--")) && !request.match) {
            // The first word without a leading "--" is the match. A second one finds the field
            // filled and falls to the usage error below.
            request.match = a;
        } else {
            return kUsage;
        }
    }
    int outputs = 0;
    int toStdout = 0;
    // The makers are not called here; the list is used just for its paths. "report m.json --stats
    // - --csv -" counts 2 outputs and 2 on stdout, and is refused because the two texts would run
    // together.
    for (const ReportOutput &o : reportOutputs(request)) {
        outputs += *o.path ? 1 : 0;
        toStdout += *o.path == QStringLiteral("-") ? 1 : 0;
    }
    // The PDF is binary: it goes to a file, never to the text stream of stdout.
    if (!request.match || outputs == 0 || toStdout > 1 || request.pdf == QLatin1String("-"))
        return kUsage;
    // The arguments are fully checked by now, so a usage error never leaves a file half of the way
    // through the outputs.
    return report(request, out, err);
}

// --- season ---

QString column(const QString &text, int width)
{
    // Pads on the left and does not cut: a text longer than the width is printed whole and pushes
    // the rest of its row to the right.
    return text.rightJustified(width);
}

QString seasonText(const SeasonStats &season)
{
    QString t;
    QTextStream s(&t);
    s << "Stats de la saison\n\nJOUEURS\n";
    if (season.players.isEmpty()) {
        s << "Aucun joueur trouvé : sauvegarde au moins un match avec un effectif renseigné pour voir "
             "apparaître des statistiques ici.\n";
    } else {
        // These widths must stay equal to those of the rows below for the columns to line up. The
        // first column has no padding because "Joueur" is already 6 characters long, the width
        // given to the player number.
        s << "Joueur" << column(QStringLiteral("Matchs"), 8) << column(QStringLiteral("Buts"), 6)
          << column(QStringLiteral("Tirs"), 12) << column(QStringLiteral("Pertes"), 8)
          << column(QStringLiteral("Interceptions"), 15) << column(QStringLiteral("Arrêts"), 8)
          << column(QStringLiteral("Fautes"), 8) << "\n";
        for (const PlayerSeasonTotals &p : season.players)
            s << QStringLiteral("#%1").arg(p.number).leftJustified(6) << column(QString::number(p.matches), 8)
              << column(QString::number(p.goals), 6) << column(p.shotsText(), 12)
              << column(QString::number(p.turnovers), 8) << column(QString::number(p.interceptions), 15)
              << column(QString::number(p.saves), 8) << column(QString::number(p.fouls), 8) << "\n";
    }
    s << "\nÉQUIPE\n";
    // Without a match there are no totals worth printing, so the text ends here, before the
    // summary and the list of matches.
    if (season.teamLines.isEmpty()) {
        s << "Aucun match sauvegardé pour l'instant.\n";
        s.flush();
        return t;
    }
    const TeamSeasonTotals &team = season.team;
    s << "Bilan de la saison : " << matchCountText(team.matches) << "\n"
      << "Victoires " << team.wins << "   Nuls " << team.draws << "   Défaites " << team.losses << "\n"
      << "Buts marqués " << team.goalsFor << "   Buts encaissés " << team.goalsAgainst << "   Différence "
      << differenceText(team.difference()) << "\n"
      << "Adversaires : " << season.opponents.join(QStringLiteral(", ")) << "\n\nPAR MATCH\n";
    // The opponent is padded to 28 characters and the score to 9, so "31 - 28" gets two spaces and
    // the dates line up. The date comes last because it may be missing.
    for (const TeamMatchLine &line : season.teamLines) {
        s << line.result() << "  " << (QStringLiteral("vs ") + line.opponent).leftJustified(28) << " "
          << QStringLiteral("%1 - %2")
                 .arg(QString::number(line.homeScore), QString::number(line.awayScore))
                 .leftJustified(9);
        if (!line.date.isEmpty())
            s << "  " << line.date;
        s << "\n";
    }
    s.flush();
    return t;
}

// Carries the player, team and opponent figures but not the line per match that seasonText prints.
// The missed shots, which the table does not show under their own heading, have a key here.
QByteArray seasonJson(const SeasonStats &season)
{
    Json players = Json::array();
    for (const PlayerSeasonTotals &p : season.players)
        players.push_back({{"number", p.number},
                           {"matches", p.matches},
                           {"goals", p.goals},
                           {"missed", p.missed},
                           {"turnovers", p.turnovers},
                           {"interceptions", p.interceptions},
                           {"saves", p.saves},
                           {"fouls", p.fouls},
                           {"shots", p.shots()}});
    const TeamSeasonTotals &t = season.team;
    // The difference is computed from the goals by the totals themselves, as in the text version,
    // so both outputs agree.
    const Json team = {{"matches", t.matches},        {"wins", t.wins},         {"draws", t.draws},
                       {"losses", t.losses},          {"goalsFor", t.goalsFor}, {"goalsAgainst", t.goalsAgainst},
                       {"difference", t.difference()}};
    Json opponents = Json::array();
    for (const QString &o : season.opponents)
        opponents.push_back(toJsonText(o));
    const Json doc = {{"players", players}, {"team", team}, {"opponents", opponents}};
    return QByteArray::fromStdString(doc.dump(2)) + '\n';
}

// "season FOLDER [--json]": the folder is read as the saved-matches screen lists it. It must
// exist: listing would otherwise create it.
int season(const QString &folder, bool json, QTextStream &out, QTextStream &err)
{
    if (!QFileInfo(folder).isDir()) {
        err << "Erreur : " << folder << " : dossier introuvable\n";
        return kFailed;
    }
    const MatchLibrary::Listing listing = MatchLibrary(folder).list();
    if (listing.error) // the order of the matches may be off; the figures are not
        err << "Attention : " << *listing.error << "\n";
    const SeasonStats stats = computeSeasonStats(listing.entries);
    // Joins the entries that the statistics could not use with those the listing had already set
    // aside, so the count below covers both.
    const QStringList leftOut = seasonLeftOut(listing.entries, listing.leftOut);
    // Warnings go to the error stream, which keeps the standard output valid JSON when --json is
    // given. Matches left out do not change the exit code.
    for (const QString &line : leftOut)
        err << "Attention : " << line << "\n";
    if (!leftOut.isEmpty())
        err << "Attention : " << leftOut.size() << " match(s) illisible(s) laissé(s) de côté\n";
    out << (json ? QString::fromUtf8(seasonJson(stats)) : seasonText(stats));
    return kOk;
}

// The options of "season" that choose actions; none of them: the statistics.
struct SeasonOptions {
    // Does not count as a selection: "season D --json" still gives the statistics, and "season D
    // --player 7 --json" gives a list of actions.
    bool json = false;
    // Set as soon as one of the three selection options is read; runCommandLine chooses between
    // season and seasonActions by it.
    bool selects = false;
    SeasonSelection selection;
};

// Takes the selection options out of `rest`; false (and a message) for a wrong value.
bool takeSeasonOptions(QStringList &rest, SeasonOptions &options, QTextStream &err)
{
    // Removing all occurrences first means --json can stand anywhere and be repeated, but also
    // that it cannot serve as the value of another option.
    options.json = rest.removeAll(QStringLiteral("--json")) > 0;
    // The header has no increment because removing an option and its value brings the next word to
    // index i. With "D --player 7", i passes over D to 1, the pair is removed, and the loop ends
    // with D alone in the list.
    for (qsizetype i = 0; i < rest.size();) {
        // A copy and not a reference, as is the value below, since both are still used after their
        // items are removed from the list.
        const QString option = rest[i];
        if (option != QLatin1String("--player") && option != QLatin1String("--zone") &&
            option != QLatin1String("--action")) {
            // Words that are not known here stay in the list: the folder is among them, and
            // runCommandLine turns down anything beyond it.
            ++i;
            continue;
        }
        if (i + 1 >= rest.size()) {
            err << "Erreur : " << option << " attend une valeur\n";
            return false;
        }
        const QString value = rest[i + 1];
        rest.remove(i, 2);
        options.selects = true;
        if (option == QLatin1String("--player")) {
            bool ok = false;
            const int n = value.toInt(&ok);
            // 0 is accepted as a shirt number; "-3" and "sept" are not.
            if (!ok || n < 0) {
                err << "Erreur : --player attend un numéro de maillot\n";
                return false;
            }
            // An option given twice is not an error here: the later value replaces the earlier
            // one.
            options.selection.player = n;
        } else if (option == QLatin1String("--zone")) {
            // The comparison is exact, capitals and accents included, which is why the message
            // lists the accepted names.
            if (!courtZones().contains(value)) {
                err << "Erreur : secteur inconnu (" << courtZones().join(QStringLiteral(", ")) << ")\n";
                return false;
            }
            options.selection.zone = value;
        } else {
            // One name can stand for several kinds of action, hence a list. The names in the
            // message below are written out by hand, as in printUsage, so a new name has to be
            // added in both texts.
            const std::optional<QList<ActionKind>> kinds = actionKindsNamed(value);
            if (!kinds) {
                err << "Erreur : type d'action inconnu (but, tir, tir-rate, perte, interception, arret, faute)\n";
                return false;
            }
            options.selection.kinds = *kinds;
        }
    }
    return true;
}

QString clockText(qint64 ms)
{
    // A negative time is shown as zero and the milliseconds are dropped, so 83999 gives 83
    // seconds, shown as 01:23. Minutes are not turned into hours: 3723000 gives 62:03.
    const qint64 s = std::max<qint64>(0, ms) / 1000;
    const auto twoDigits = [](qint64 n) { return QString::number(n).rightJustified(2, QLatin1Char('0')); };
    return QStringLiteral("%1:%2").arg(twoDigits(s / 60), twoDigits(s % 60));
}

// The actions behind a figure of the season, in match order: what its playlist plays.
int seasonActions(const QString &folder, const SeasonOptions &options, QTextStream &out, QTextStream &err)
{
    // Tested before the library is opened, for the same reason as in season.
    if (!QFileInfo(folder).isDir()) {
        err << "Erreur : " << folder << " : dossier introuvable\n";
        return kFailed;
    }
    int skipped = 0;
    // The call sets the number of matches it could not read, which is reported as a warning while
    // the others are still searched.
    const QList<SeasonMatch> matches = seasonMatches(MatchLibrary(folder).list().entries, &skipped);
    if (skipped > 0)
        err << "Attention : " << skipped << " match(s) illisible(s) laissé(s) de côté\n";
    // Each clip refers to its match by index, so the list of matches must stay as it is, in the
    // same order, while the clips are used.
    const QList<SeasonClip> clips = seasonClips(matches, options.selection);
    if (options.json) {
        Json list = Json::array();
        for (const SeasonClip &c : clips) {
            const SeasonMatch &m = matches[c.match];
            // The time is given here in raw milliseconds and the date as it was saved; the text
            // version below formats both for reading.
            Json action = {{"opponent", toJsonText(m.opponent)},
                           {"date", toJsonText(m.savedAt)},
                           {"player", c.event.playerNumber()},
                           {"title", toJsonText(c.event.actionTitle())},
                           {"timestampMs", c.event.timestampMs()}};
            // The two video keys are written together or not at all, since a position is of no use
            // without a file to look in. The text version applies the same condition.
            if (c.event.videoPositionMs() && !m.videoPath.isEmpty()) {
                action["video"] = toJsonText(m.videoPath);
                action["videoPositionMs"] = *c.event.videoPositionMs();
            }
            list.push_back(action);
        }
        out << QString::fromStdString(Json({{"actions", list}}).dump(2)) << "\n";
        return kOk;
    }
    // A selection that matches nothing prints "0 action(s)" and still ends with kOk.
    out << clips.size() << " action(s)\n";
    for (const SeasonClip &c : clips) {
        const SeasonMatch &m = matches[c.match];
        out << "vs " << m.opponent;
        // A date that formats to nothing is left out along with its separator.
        if (const QString date = formatSavedDate(m.savedAt); !date.isEmpty())
            out << " · " << date;
        out << "  " << clockText(c.event.timestampMs()) << "  #" << c.event.playerNumber() << "  "
            << c.event.actionTitle();
        if (c.event.videoPositionMs() && !m.videoPath.isEmpty())
            out << "  (vidéo " << clockText(*c.event.videoPositionMs()) << ")";
        out << "\n";
    }
    return kOk;
}

} // namespace

bool commandLineDrawsText(const QStringList &args)
{
    // value(0) gives an empty string when there are no arguments, where front() would need a list
    // that is not empty. The arguments are not checked further, so a faulty report command with
    // --pdf also answers true.
    return (args.value(0) == QLatin1String("report") && args.contains(QStringLiteral("--pdf"))) ||
           args.value(0) == QLatin1String("render");
}

namespace {
// A lone word that names no command but a file, or looks like one: the window offers to import
// it ("velorix velorix_J5.json", as the desktop entry's %f gives it).
bool isWindowFile(const QStringList &args)
{
    static const QStringList commands = {QStringLiteral("check"), QStringLiteral("report"), QStringLiteral("season")};
    // More than one word, an option or one of these command names is never a file for the window,
    // even when a file of that name exists.
    if (args.size() != 1 || args.front().startsWith(QLatin1Char('-')) || commands.contains(args.front()))
        return false;
    // The extension is enough, so that a mistyped "velorix_J5.json" is reported as a missing file
    // and not answered with the help. A folder passes this test too, so callers check isFile
    // before they open the window.
    return QFileInfo::exists(args.front()) || hasJsonExtension(args.front());
}

// Why a lone word that looks like a file is not one: "Erreur : {word} : fichier introuvable".
int notAFile(const QString &path, QTextStream &err)
{
    QString error; // nothing is read: the place tells why
    // The bytes are ignored because only the error text is wanted. Callers come here for a path
    // that should not be read as a file.
    readWholeFile(path, &error);
    return failed(err, path, error);
}
} // namespace

// Tells whether runCommandLine should handle the arguments. An existing "velorix_J5.json" gives
// false and goes to the window; a missing one gives true, and runCommandLine then reports it
// through notAFile.
bool isCommand(const QStringList &args)
{
    // A file that is not there is said so on the command line, before any window.
    if (args.isEmpty() || (isWindowFile(args) && QFileInfo(args.front()).isFile()))
        return false;
    const QString &first = args.front();
    static const QStringList ours = {QStringLiteral("--help"), QStringLiteral("-h"), QStringLiteral("--version")};
    // A word with a dash counts just when it is one of these options; another one gives false
    // here. A word without a dash counts even if it is unknown, and runCommandLine answers it with
    // the help.
    return !first.startsWith(QLatin1Char('-')) || ours.contains(first);
}

// Returns kOpenWindow when the window may open, or else an exit code with its message already
// written. The file is filled in just when there is one to import, so the caller should start with
// it empty.
int checkWindowArguments(const QStringList &rest, QTextStream &err, std::optional<QString> *file)
{
    if (rest.isEmpty())
        return kOpenWindow;
    if (isWindowFile(rest)) {
        if (!QFileInfo(rest.front()).isFile())
            return notAFile(rest.front(), err);
        // The pointer may be null for a caller that wants the verdict without the path.
        if (file)
            *file = rest.front();
        return kOpenWindow;
    }
    printUsage(err);
    return kUsage;
}

// Each command returns its own code when its arguments fit. When they do not, control moves down
// to the end, where the help goes to the error stream. Wrong season options are the exception:
// they have their own message and return at once.
int runCommandLine(const QStringList &args, QTextStream &out, QTextStream &err, RenderEngine *renderer)
{
    if (args.isEmpty())
        return kOpenWindow;
    const QString &command = args.front();
    if (command == QLatin1String("--help") || command == QLatin1String("-h")) {
        printUsage(out);
        return kOk;
    }
    if (command == QLatin1String("--version")) {
        out << "Velorix " << VELORIX_VERSION << " (build " << VELORIX_BUILD_NUMBER << ")\n";
        return kOk;
    }
    if (command == QLatin1String("check")) {
        QStringList rest = args.mid(1);
        // The flag is taken out wherever it stands, so what remains must be exactly the file. No
        // file, or two, leads to the help.
        const bool normalize = rest.removeAll(QStringLiteral("--normalize")) > 0;
        if (rest.size() == 1)
            return check(rest.front(), normalize, out, err);
    }
    if (command == QLatin1String("report")) {
        // Any code but kUsage is final, a failure included, since its message has been written.
        // runRender is treated the same way below.
        if (const int code = runReport(args.mid(1), out, err); code != kUsage)
            return code;
    }
    if (command == QLatin1String("render")) {
        if (const int code = runRender(args.mid(1), out, err, renderer); code != kUsage)
            return code;
    }
    if (command == QLatin1String("season")) {
        QStringList rest = args.mid(1);
        SeasonOptions options;
        // The message about the wrong value has been written by now, so the full help is not added
        // to it.
        if (!takeSeasonOptions(rest, options, err))
            return kUsage;
        // Selection options were removed from the list, so a single word left should be the
        // folder. The "--" test stops an unknown option on its own, as in "season --foo", from
        // being taken for a folder name.
        if (rest.size() == 1 && !rest.front().startsWith(QLatin1String("--")))
            return options.selects ? seasonActions(rest.front(), options, out, err)
                                   : season(rest.front(), options.json, out, err);
    }
    // Comes after the commands, so a lone word that looks like a file gets a message about that
    // file in place of the help.
    if (isWindowFile(args))
        return notAFile(args.front(), err);
    printUsage(err);
    return kUsage;
}

} // namespace velorix
