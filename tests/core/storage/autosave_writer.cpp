// SPDX-License-Identifier: GPL-3.0-or-later
// Test helper: rewrites a match autosave over and over, with the app's own writer, in
// snapshots of changing size, until it is killed. Prints "ready" once a first file is whole.
//   autosave_writer PATH [START]

#include "core/storage/atomic_file.h"
#include "core/storage/json_codec.h"

#include <QDateTime>
#include <QString>
#include <cstdio>
#include <cstdlib>

using namespace velorix;

int main(int argc, char **argv)
{
    if (argc < 2)
        return 2;
    const QString path = QString::fromLocal8Bit(argv[1]);
    const int start = argc > 2 ? std::atoi(argv[2]) : 0;

    Json events = Json::array();
    for (int i = start; i < start + 100000; ++i) {
        const int wanted = (i % 100) * 3; // 0 .. 297 events, about 75 kB at most
        if (int(events.size()) > wanted)
            events = Json::array();
        while (int(events.size()) < wanted) {
            MatchEvent::Fields f;
            f.timestampMs = qint64(events.size()) * 1000;
            f.team = kTeamHome;
            f.playerNumber = int(events.size() % 99);
            f.actionTitle = QStringLiteral("🟢 But (Aile G) · Contre-attaque · Cage: Haut G · GB 12");
            f.shotX = 0.25;
            f.shotY = 0.75;
            f.capturedAt = 1773497110000 + qint64(events.size());
            events.push_back(toJson(MatchEvent(f)));
        }
        Json snapshot = Json::object();
        snapshot["version"] = 2;
        snapshot["isMatchStarted"] = true;
        snapshot["homeRoster"] = Json::array();
        snapshot["homeGoalies"] = Json::array();
        snapshot["awayRoster"] = Json::array();
        snapshot["awayGoalies"] = Json::array();
        snapshot["database"] = events;
        if (!writeFileAtomically(path, encodeCompact(snapshot)))
            return 1;
        if (i == start) {
            std::puts("ready");
            std::fflush(stdout);
        }
    }
    return 0;
}
