// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/model/match_event.h"

#include <QList>
#include <QStringList>

namespace velorix {

// Splits the events at every period-break marker; markers belong to no period. Always
// returns (number of markers + 1) lists.
QList<QList<MatchEvent>> splitIntoPeriods(const QList<MatchEvent> &events);

QStringList periodShortLabels(int periods, bool thirds = false);
QStringList periodLongLabels(int periods, bool thirds = false);

// "mm:ss" of a match-clock time; whole hours are dropped.
QString formatDuration(qint64 ms);

int periodBreaksSoFar(const QList<MatchEvent> &events);
QString periodBreakButtonLabel(int periodsCount, int breaksSoFar);

// Period duration field as minutes; anything but a plain integer counts as 30.
int periodMinutes(const QString &field);

} // namespace velorix
