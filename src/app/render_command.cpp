// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/render_command.h"

#include "core/analysis/analysis_filters.h"
#include "core/court/court.h"
#include "core/match/main_screen_state.h"
#include "core/match/playlist_part.h"
#include "core/match/silent_ports.h"
#include "core/render/reel_export.h"
#include "core/stats/action_tally.h"
#include "core/stats/season_stats.h"
#include "core/stats/stat_selection.h"
#include "core/storage/atomic_file.h"
#include "core/storage/snapshot.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>

namespace velorix {

namespace {

// Turns a saved match and a video into a reel file from the command line. runRender parses and
// checks the options into a ReelRequest, selectReel restores the match and picks the clips, and
// the engine then probes the video and renders the plan built from them. Problems are met in that
// order, so a bad option is reported before a file is read, and a refused match before the engine
// is needed. The render itself reports through signals, which a local event loop waits for.
constexpr int kOk = 0;
constexpr int kFailed = 1;
// Returned without a message from here, unlike kFailed, which follows an "Erreur" line on `err`.
constexpr int kUsage = 2;

// Writes `player` only for the "player:" form, and does so before the range check, so the value
// counts only when a kind is returned. "player:7" gives 7; "player:1000" and "player:x" give
// nullopt.
std::optional<ReelRequest::Kind> playlistKind(const QString &text, int *player)
{
    if (text == QLatin1String("highlights"))
        return ReelRequest::Kind::Highlights;
    if (text == QLatin1String("sequences"))
        return ReelRequest::Kind::Sequences;
    if (text == QLatin1String("recap"))
        return ReelRequest::Kind::Recap;
    if (text.startsWith(QLatin1String("player:"))) {
        bool ok = false;
        *player = text.mid(7).toInt(&ok);
        if (ok && *player >= 0 && *player <= 999)
            return ReelRequest::Kind::Player;
    }
    return std::nullopt;
}

} // namespace

// A match that cannot be restored, or a recap with no finished period, comes back as a refusal
// text with no clips. An empty choice of actions is not refused here; runRender stops later, when
// the plan has no segments.
ReelSelection selectReel(const QByteArray &matchBytes, const ReelRequest &request)
{
    // The match as the app restores it, so that the captions read as its playlists' headers.
    SilentPorts ports;
    // The state works through `ports`, which is declared first so that it is destroyed last.
    MainScreenState state(ports.ports());
    try {
        state.autosave().restoreSnapshot(matchBytes);
    } catch (const std::exception &e) {
        return {{}, {}, QString::fromStdString(e.what())};
    }
    const MatchState &match = state.state();
    // Sequences are narrowed by label alone; team, action, player and zone are not looked at.
    if (request.kind == ReelRequest::Kind::Sequences) {
        const QList<VideoSequence> sequences = filteredSequences(match.sequences, request.label);
        return {sequencesReelLabel(sequences), sequenceReelClips(sequences), {}};
    }
    QList<MatchEvent> events;
    QString label = QStringLiteral("Temps forts");
    if (request.kind == ReelRequest::Kind::Recap) {
        const std::optional<QList<MatchEvent>> recap = halfTimeRecapEvents(match.events);
        if (!recap)
            return {{}, {}, QStringLiteral("Aucune p\u00e9riode n'est encore termin\u00e9e.")};
        events = *recap;
        label = QStringLiteral("Topo de la p\u00e9riode");
    } else {
        AnalysisFilters filters{request.team, std::nullopt, request.action, std::nullopt};
        // A number alone does not tell the team, so "player:9" without a team means the home
        // side's 9.
        if (request.kind == ReelRequest::Kind::Player) {
            filters.team = request.team.value_or(kTeamHome);
            filters.player = request.player;
            label = QStringLiteral("Joueur %1").arg(request.player);
        }
        // Stays empty both when no action was asked and when the name is not a known figure; the
        // plain filters below then handle it, with the action name still in them.
        const std::optional<QList<ActionKind>> kinds =
            request.action ? actionKindsNamed(*request.action) : std::nullopt;
        if (kinds) {
            // A figure's actions, selected as "season" selects them, by the one classification.
            EventQuery query;
            query.player = filters.player;
            query.kinds = *kinds;
            query.courtZone = request.zone;
            QList<EventQuery> queries;
            // Each query names one team, so without a team there are two, home and away, alike in
            // all else.
            for (const QString &team : filters.team ? QStringList{*filters.team} : QStringList{kTeamHome, kTeamAway}) {
                query.team = team;
                queries << query;
            }
            events = selectedEvents(ActionTally(match.events), queries);
        } else {
            for (const qsizetype i : filtered(match.events, filters)) {
                if (!request.zone || shotZone(match.events[i]) == *request.zone)
                    events << match.events[i];
            }
        }
    }
    // One look per event in the same order, since the two lists are passed on side by side.
    QList<HighlightLook> looks;
    for (const MatchEvent &e : events)
        looks << state.playlists().highlightLook(e);
    return {label, highlightReelClips(events, looks, 0), {}};
}

int runRender(const QStringList &args, QTextStream &out, QTextStream &err, RenderEngine *engine)
{
    std::optional<QString> matchPath, video, playlist, output, player;
    ReelRequest request;
    // Each option points to the optional it fills, so a value already present reveals a repeated
    // option.
    const QList<std::pair<QLatin1String, std::optional<QString> *>> options = {
        {QLatin1String("--video"), &video},         {QLatin1String("--playlist"), &playlist},
        {QLatin1String("--team"), &request.team},   {QLatin1String("--action"), &request.action},
        {QLatin1String("--player"), &player},       {QLatin1String("--zone"), &request.zone},
        {QLatin1String("--label"), &request.label}, {QLatin1String("-o"), &output}};
    for (int i = 0; i < args.size(); ++i) {
        const auto option =
            std::find_if(options.begin(), options.end(), [&](const auto &o) { return args[i] == o.first; });
        if (option != options.end()) {
            // An option that comes last without a value, or comes twice, is a usage error. The
            // next argument is taken as the value whatever it looks like, even with a leading
            // dash.
            if (i + 1 >= args.size() || *option->second)
                return kUsage;
            *option->second = args[++i];
        } else if (!args[i].startsWith(QLatin1Char('-')) && !matchPath) {
            matchPath = args[i];
        } else {
            return kUsage;
        }
    }
    if (!matchPath || !video || !playlist || !output)
        return kUsage;
    if (request.team && *request.team != kTeamHome && *request.team != kTeamAway)
        return kUsage;
    const std::optional<ReelRequest::Kind> kind = playlistKind(*playlist, &request.player);
    if (!kind)
        return kUsage;
    request.kind = *kind;
    // "--player N" and "--zone" narrow the actions; "--player N" is "player:N" of the highlights.
    if ((player || request.zone) && *kind != ReelRequest::Kind::Highlights && *kind != ReelRequest::Kind::Player)
        return kUsage;
    // "--player 9" goes through the same parser as "player:9", so it has the same 0 to 999 range
    // and fills `request.player`. Giving it together with a "player:N" playlist is refused.
    if (player) {
        if (*kind != ReelRequest::Kind::Highlights ||
            !playlistKind(QStringLiteral("player:") + *player, &request.player))
            return kUsage;
        request.kind = ReelRequest::Kind::Player;
    }
    // A misspelt zone is a usage error rather than a reel with no clips.
    if (request.zone && !courtZones().contains(*request.zone))
        return kUsage;

    QString readError;
    const std::optional<QByteArray> bytes = readWholeFile(*matchPath, &readError);
    if (!bytes) {
        err << "Erreur : " << *matchPath << " : " << readError << "\n";
        return kFailed;
    }
    const ReelSelection reel = selectReel(*bytes, request);
    if (!reel.refusal.isEmpty()) {
        err << "Erreur : " << reel.refusal << "\n";
        return kFailed;
    }
    // Checked only now, so that option and match errors are still reported when there is no
    // engine.
    if (!engine) {
        err << "Erreur : le rendu vid\u00e9o n'est pas disponible ici.\n";
        return kFailed;
    }
    // The plan needs the video's length, so the probe has to come before it.
    const std::optional<RenderSource> source = engine->probe(*video);
    if (!source) {
        err << "Erreur : " << *video << " : la vid\u00e9o ne peut pas \u00eatre lue.\n";
        return kFailed;
    }
    const RenderPlan plan = buildRenderPlan(reel.clips, {source->durationMs, true, true});
    if (plan.segments.isEmpty()) {
        err << "Erreur : aucun clip \u00e0 exporter pour ces filtres.\n";
        return kFailed;
    }
    // The output folder is not created; checking it here avoids starting a render that has nowhere
    // to write.
    if (!QFileInfo(*output).absoluteDir().exists()) {
        err << "Erreur : " << *output << " : le dossier n'existe pas.\n";
        return kFailed;
    }

    QEventLoop loop;
    // Stays a failure unless `finished` says otherwise.
    RenderOutcome outcome = RenderOutcome::Failed;
    QString error;
    int shown = -1;
    // Prints a line only when the whole percentage changes: 1500 of 6000 gives 25, and 1510 prints
    // nothing more. Starting `shown` at -1 lets 0 % appear. `loop` is the context object, so the
    // connections, which refer to local variables, end with it.
    QObject::connect(engine, &RenderEngine::progressed, &loop, [&](qint64 done, qint64 total) {
        const int percent = total > 0 ? int(done * 100 / total) : 0;
        if (percent != shown) {
            shown = percent;
            err << "Rendu : " << percent << " %\n";
            err.flush();
        }
    });
    QObject::connect(engine, &RenderEngine::finished, &loop, [&](RenderOutcome o, const QString &e) {
        outcome = o;
        error = e;
        loop.quit();
    });
    // Both signals are connected before the start so that none is missed. `finished` has to arrive
    // while exec is running, because a quit made before it has no effect.
    engine->start({*video, *output, plan, reelHeight(ReelQuality::P720)});
    loop.exec();
    if (outcome != RenderOutcome::Done) {
        err << "Erreur : " << error << "\n";
        return kFailed;
    }
    // Whole seconds, rounded down: 12900 ms is shown as 12 s.
    out << *output << " : " << plan.segments.size() << " clip(s), " << plan.durationMs / 1000 << " s\n";
    return kOk;
}

} // namespace velorix
