// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/model/match_event.h"
#include "core/model/video_records.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace velorix {

// The phase words a title carries after "· ".
inline const QString kPhaseCounterAttackWord = QStringLiteral("Contre-attaque");
inline const QString kPhaseSetAttackWord = QStringLiteral("Attaque plac\u00e9e");

// What the actions of the analysis screen are filtered by; none is "all" for each.
struct AnalysisFilters {
    std::optional<QString> team;   // HOME or AWAY
    std::optional<int> player;     // a shirt number
    std::optional<QString> action; // the text a title must start with
    std::optional<QString> phase;  // kPhaseCounterAttackWord or kPhaseSetAttackWord

    bool operator==(const AnalysisFilters &) const = default;
};

// The indexes, in list order, of the events that pass every filter. Period-break markers are
// never listed; time-outs are.
QList<qsizetype> filtered(const QList<MatchEvent> &events, const AnalysisFilters &filters);

// The distinct non-zero shirt numbers of `team`'s events, ascending.
QList<int> playersFor(const QList<MatchEvent> &events, const QString &team);

// The player chips: those of `team`, or with no team the home players then the away players
// whose numbers are not already there.
QList<int> playerChoices(const QList<MatchEvent> &events, const std::optional<QString> &team);

// Whole titles, first seen first, of the events that are neither period breaks, time-outs
// nor built-in actions: the custom actions recorded in this match.
QStringList customActionTitlesInMatch(const QList<MatchEvent> &events);

// Whether any title carries a phase: the phase filter is offered only then.
bool anyPhaseTagged(const QList<MatchEvent> &events);

// The distinct labels of the sequences, in plain text order.
QStringList sequenceLabels(const QList<VideoSequence> &sequences);

// The sequences with `label` (all of them without one), by start.
QList<VideoSequence> filteredSequences(const QList<VideoSequence> &sequences, const std::optional<QString> &label);

// The annotations by video position.
QList<VideoAnnotation> annotationsByPosition(const QList<VideoAnnotation> &annotations);

} // namespace velorix
