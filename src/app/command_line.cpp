#include "app/command_line.h"

#include "build_info.h"
#include "core/export/pdf_report.h"
#include "core/match/display_part.h"
#include "core/match/main_screen_state.h"
#include "core/match/silent_ports.h"
#include "core/match/stats_part.h"
#include "core/storage/app_data_dir.h"
#include "core/storage/atomic_file.h"
#include "core/storage/custom_actions_file.h"
#include "core/storage/json_codec.h"
#include "core/storage/snapshot.h"

#include <QDateTime>
#include <QFileInfo>

namespace velorix {

namespace {

constexpr int kOk = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

void printUsage(QTextStream &s)
{
    s << "Usage : velorix [commande]\n"
         "  (sans argument)               ouvre l'application\n"
         "  check FICHIER                 vérifie qu'un fichier de match (sauvegarde automatique,\n"
         "                                entrée de « Mes matchs » ou export) peut être ouvert\n"
         "  check FICHIER --normalize     affiche le match tel que l'application le réécrit\n"
         "  report FICHIER --stats SORTIE|- [--custom-actions FICHIER]\n"
         "                                écrit les statistiques des deux équipes (comptes par\n"
         "                                période, efficacité, rapport écrit, joueurs, gardiens)\n"
         "                                en JSON dans SORTIE, ou sur la sortie standard pour -\n"
         "                                (actions personnalisées : ce fichier, sinon les vôtres)\n"
         "  report FICHIER --pdf SORTIE [--custom-actions FICHIER]\n"
         "                                écrit le rapport de match en PDF dans SORTIE, daté de\n"
         "                                maintenant (ou de SOURCE_DATE_EPOCH, en secondes)\n"
         "  --help                        affiche cette aide\n"
         "  --version                     affiche la version\n";
}

int check(const QString &path, bool normalize, QTextStream &out, QTextStream &err)
{
    QString readError;
    const auto bytes = readWholeFile(path, &readError);
    if (!bytes) {
        err << "Erreur : " << path << " : " << readError << "\n";
        return kFailed;
    }
    try {
        const Json doc = decodeJson(*bytes);
        if (!normalize) {
            // The same reading as the app's restore, applied to a blank state.
            const MatchState restored = restoredState(MatchState{}, doc);
            out << "OK : " << restored.events.size() << " événement(s)\n";
            return kOk;
        }
        SilentPorts ports;
        MainScreenState state(ports.ports());
        state.autosave()._restoreSnapshot(doc);
        out << QString::fromUtf8(encodeCompact(state.autosave()._buildSnapshot())) << "\n";
        return kOk;
    } catch (const SnapshotError &e) {
        err << "Erreur : " << QString::fromStdString(e.what()) << "\n";
        return kFailed;
    }
}

Json countsJson(const TeamCounts &counts)
{
    Json j = Json::object();
    for (const auto &[key, value] : counts.entries())
        j[key.toStdString()] = value;
    return j;
}

Json teamJson(const TeamStats &stats, int score)
{
    Json periods = Json::array();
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
    try {
        if (file)
            return readCustomActions(*file);
        if (const auto dir = AppDataDir::open(); dir && QFileInfo::exists(dir->customActionsFile()))
            return readCustomActions(dir->customActionsFile());
        return QList<CustomActionMeta>{};
    } catch (const std::exception &e) {
        if (!file)
            return QList<CustomActionMeta>{}; // the app ignores a damaged list as well
        err << "Erreur : " << *file << " : " << QString::fromStdString(e.what()) << "\n";
        return std::nullopt;
    }
}

// The match of a report, with the custom actions it is counted against.
std::optional<MatchState> loadReportMatch(const QString &matchPath, const std::optional<QString> &customActionsPath,
                                          QTextStream &err)
{
    QString readError;
    const auto bytes = readWholeFile(matchPath, &readError);
    if (!bytes) {
        err << "Erreur : " << matchPath << " : " << readError << "\n";
        return std::nullopt;
    }
    MatchState match;
    try {
        match = restoredState(MatchState{}, decodeJson(*bytes));
    } catch (const SnapshotError &e) {
        err << "Erreur : " << matchPath << " : " << QString::fromStdString(e.what()) << "\n";
        return std::nullopt;
    }
    const auto customActions = reportCustomActions(customActionsPath, err);
    if (!customActions)
        return std::nullopt;
    match.customActions = *customActions;
    return match;
}

int report(const MatchState &match, const QString &statsPath, QTextStream &out, QTextStream &err)
{
    const DisplayPart display(match);
    const StatsPart stats(match, display, nullptr);
    const Json doc = {{"home", teamJson(stats.teamStats(true), match.homeScore)},
                      {"away", teamJson(stats.teamStats(false), match.awayScore)}};
    const QByteArray text = QByteArray::fromStdString(doc.dump(2)) + '\n';
    if (statsPath == QLatin1String("-")) {
        out << QString::fromUtf8(text);
        return kOk;
    }
    QString writeError;
    if (!writeFileAtomically(statsPath, text, &writeError)) {
        err << "Erreur : " << statsPath << " : " << writeError << "\n";
        return kFailed;
    }
    return kOk;
}

// The report's date: now, or SOURCE_DATE_EPOCH (seconds since 1970) when it is set, the usual
// way to ask a tool for output that does not change from one run to the next.
QDateTime reportNow()
{
    bool ok = false;
    const qint64 epoch = qEnvironmentVariable("SOURCE_DATE_EPOCH").toLongLong(&ok);
    return ok ? QDateTime::fromSecsSinceEpoch(epoch) : QDateTime::currentDateTime();
}

int reportPdf(const MatchState &match, const QString &pdfPath, QTextStream &err)
{
    const DisplayPart display(match);
    const StatsPart stats(match, display, nullptr);
    QString error;
    const auto pdf = pdfReport(stats.pdfReportInputs(reportNow()), &error);
    if (!pdf) {
        err << "Erreur : " << error << "\n";
        return kFailed;
    }
    if (!writeFileAtomically(pdfPath, *pdf, &error)) {
        err << "Erreur : " << pdfPath << " : " << error << "\n";
        return kFailed;
    }
    return kOk;
}

// "report MATCH --stats OUT|--pdf OUT [--custom-actions FILE]", options in any order after the
// match; one output per run.
int runReport(const QStringList &args, QTextStream &out, QTextStream &err)
{
    std::optional<QString> match, stats, pdf, customActions;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == QLatin1String("--stats") && hasValue && !stats)
            stats = args[++i];
        else if (a == QLatin1String("--pdf") && hasValue && !pdf)
            pdf = args[++i];
        else if (a == QLatin1String("--custom-actions") && hasValue && !customActions)
            customActions = args[++i];
        else if (!a.startsWith(QLatin1String("--")) && !match)
            match = a;
        else
            return kUsage;
    }
    // The PDF is binary: it goes to a file, never to the text stream of stdout.
    if (!match || bool(stats) == bool(pdf) || pdf == QLatin1String("-"))
        return kUsage;
    const auto loaded = loadReportMatch(*match, customActions, err);
    if (!loaded)
        return kFailed;
    return stats ? report(*loaded, *stats, out, err) : reportPdf(*loaded, *pdf, err);
}

} // namespace

bool commandLineDrawsText(const QStringList &args)
{
    return args.value(0) == QLatin1String("report") && args.contains(QStringLiteral("--pdf"));
}

int runCommandLine(const QStringList &args, QTextStream &out, QTextStream &err)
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
        const bool normalize = rest.removeAll(QStringLiteral("--normalize")) > 0;
        if (rest.size() == 1)
            return check(rest.front(), normalize, out, err);
    }
    if (command == QLatin1String("report")) {
        if (const int code = runReport(args.mid(1), out, err); code != kUsage)
            return code;
    }
    printUsage(err);
    return kUsage;
}

} // namespace velorix
