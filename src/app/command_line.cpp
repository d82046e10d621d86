#include "app/command_line.h"

#include "build_info.h"
#include "core/match/main_screen_state.h"
#include "core/match/silent_ports.h"
#include "core/storage/atomic_file.h"
#include "core/storage/json_codec.h"
#include "core/storage/snapshot.h"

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

} // namespace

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
    printUsage(err);
    return kUsage;
}

} // namespace velorix
