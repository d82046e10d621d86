// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/model/custom_action.h"
#include "core/stats/stats_inputs.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>
#include <utility>

namespace velorix {

// Everything the printed match report reads of a match. It only reads.
struct PdfReportInputs {
    MatchStatsInputs match; // events, display names, rosters
    int homeScore = 0;      // the live scores, as the scoreboard shows them
    int awayScore = 0;
    QList<int> homeGoalkeepers;
    QList<int> awayGoalkeepers;
    QList<CustomActionMeta> customActions;
    // The local date-time printed under the heading and stamped in the file as its creation
    // date: the same match and the same `now` give the same bytes.
    QDateTime now;
};

// The match report as the bytes of a PDF file: A4 portrait pages, 28 pt margins, one column of
// blocks that breaks onto new pages between table rows and bars, never inside one. Needs a
// QGuiApplication (fonts); none, or a failure of the PDF writer, gives no bytes and `error`.
std::optional<QByteArray> pdfReport(const PdfReportInputs &in, QString *error = nullptr);

// The shares, in percent, of a comparison bar's two halves: each value against the larger,
// never below 1 % (a sliver on each side when both are 0).
std::pair<int, int> compareBarShares(int home, int away);

// The share of a scorer's bar against the top scorer's goals, never below 5 %.
int scorerBarShare(int goals, int topGoals);

// "Rapport_Match_2026-03-14T15-04-05.pdf" for that local date-time.
QString pdfReportFileName(const QDateTime &now);

} // namespace velorix
