// SPDX-License-Identifier: GPL-3.0-or-later
// The printed match report: what "Exporter le rapport en PDF" computes, lays out and encodes
// before the file is written, for a long match. Offscreen QGuiApplication: the report draws
// text, and fonts come with it.

#include "core/export/exchange.h"
#include "core/export/pdf_report.h"
#include "core/match/display_part.h"
#include "core/match/stats_part.h"
#include "core/model/action_catalogue.h"
#include "core/storage/snapshot.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

namespace {

using namespace velorix;

// A 600-event match between two 16-player squads: goals and misses with positions, phases,
// cage zones and goalkeepers, saves, turnovers, interceptions, fouls with cards, a custom
// action, and the half-time marker in the middle.
MatchState sampleMatch(int count)
{
    MatchState s;
    s.homeNameField = QStringLiteral("Orvane HB");
    s.awayNameField = QStringLiteral("La Ferri\u00e8re");
    for (int n = 1; n <= 16; ++n) {
        s.homeRoster << n;
        s.awayRoster << n + 20;
    }
    s.homeGoalies = {1, 16};
    s.awayGoalies = {21};
    s.customActions = {{QStringLiteral("\U0001F3F7\uFE0F Poteau"), QStringLiteral("Poteau"), 0xFF9B59B6}};
    const QString cages[] = {QStringLiteral("Haut G"), QStringLiteral("Milieu C"), QStringLiteral("Bas D")};
    for (int i = 0; i < count; ++i) {
        if (i == count / 2) {
            MatchEvent::Fields marker;
            marker.team = kTeamArbitrage;
            marker.actionTitle = titles::kHalfTime;
            s.events << MatchEvent(marker);
        }
        const bool home = i % 2 == 0;
        MatchEvent::Fields f;
        f.timestampMs = qint64(i) * 6000;
        f.team = home ? kTeamHome : kTeamAway;
        f.playerNumber = (i / 2) % 16 + (home ? 1 : 21);
        const ShotLocation shot{QStringLiteral("Central"), (i % 10) / 10.0, (i % 7) / 7.0,
                                i % 3 == 0 ? kPhaseCounterAttack : kPhaseSetAttack};
        switch (i % 8) {
        case 0:
        case 1:
            f.actionTitle = goalTitle(shot, cages[i % 3], home ? 21 : 1);
            f.shotX = shot.x;
            f.shotY = shot.y;
            ++(home ? s.homeScore : s.awayScore);
            break;
        case 2:
            f.actionTitle = missedShotTitle(shot);
            f.shotX = shot.x;
            f.shotY = shot.y;
            break;
        case 3:
            f.actionTitle = saveTitle(std::nullopt, cages[i % 3]);
            break;
        case 4:
            f.actionTitle = turnoverTitleWithError(QStringLiteral("Marcher"));
            break;
        case 5:
            f.actionTitle = interceptionTitle();
            break;
        case 6:
            f.actionTitle = foulTitle(i % 5 == 0 ? QStringLiteral("Carton Jaune") : QStringLiteral("Simple"));
            break;
        default:
            f.actionTitle = s.customActions.first().id;
        }
        s.events << MatchEvent(f);
    }
    return s;
}

void BM_PdfReport(benchmark::State &state)
{
    const MatchState s = sampleMatch(int(state.range(0)));
    const DisplayPart display(s);
    const PdfReportInputs in =
        StatsPart(s, display, nullptr).pdfReportInputs(QDateTime(QDate(2026, 3, 14), QTime(15, 4, 5)));
    QByteArray last;
    for (auto _ : state) {
        const auto pdf = pdfReport(in);
        if (!pdf) {
            state.SkipWithError("no PDF");
            return;
        }
        benchmark::DoNotOptimize(pdf->constData());
        last = *pdf;
    }
    state.counters["bytes"] = double(last.size());
    state.counters["pages"] = double(last.count("/Type /Page\n"));
}
BENCHMARK(BM_PdfReport)->Arg(600)->Unit(benchmark::kMillisecond);

// The bytes of a received match file of `count` events, as "Exporter le match" writes it.
QByteArray receivedMatch(int count)
{
    MatchState s = sampleMatch(count);
    s.matchStarted = true;
    return encodeCompact(buildSnapshot(s, QDateTime(QDate(2026, 3, 14), QTime(15, 4, 5))));
}

// What "Importer un match reçu" does with the file before storing it: decoded, held to the
// bounds of a received match, then read in full as opening the match would, so that nothing
// the library cannot open gets in.
void BM_ImportCheck(benchmark::State &state)
{
    const QByteArray bytes = receivedMatch(int(state.range(0)));
    for (auto _ : state) {
        const ReceivedMatch received = readReceivedMatch(bytes);
        if (!received.document)
            state.SkipWithError("the sample match was refused");
        benchmark::DoNotOptimize(received.document);
    }
    state.counters["bytes"] = double(bytes.size());
}
BENCHMARK(BM_ImportCheck)->Arg(5000)->Unit(benchmark::kMillisecond);

// A received file whose home team lists `count` goalkeepers (100 000 is 590 KB): refused by
// the import at once, and restored in linear time by whatever reads it anyway.
QByteArray manyGoalkeepers(int count)
{
    MatchState s = sampleMatch(10);
    s.matchStarted = true;
    Json j = buildSnapshot(s, QDateTime(QDate(2026, 3, 14), QTime(15, 4, 5)));
    Json goalies = Json::array();
    for (int i = 0; i < count; ++i)
        goalies.push_back(i);
    j["homeGoalies"] = std::move(goalies);
    return encodeCompact(j);
}

void BM_ImportManyGoalkeepers(benchmark::State &state)
{
    const QByteArray bytes = manyGoalkeepers(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(readReceivedMatch(bytes).refusal);
}
BENCHMARK(BM_ImportManyGoalkeepers)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_RestoreManyGoalkeepers(benchmark::State &state)
{
    const Json doc = decodeJson(manyGoalkeepers(int(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(restoredState(MatchState{}, doc).homeGoalies.size());
}
BENCHMARK(BM_RestoreManyGoalkeepers)->Arg(100000)->Unit(benchmark::kMillisecond);

// The floor under it: the same file only decoded as JSON, which the import needs anyway.
void BM_ImportDecodeOnly(benchmark::State &state)
{
    const QByteArray bytes = receivedMatch(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(decodeJson(bytes).size());
}
BENCHMARK(BM_ImportDecodeOnly)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
