// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/model/periods.h"

#include "core/model/action_catalogue.h"

namespace velorix {

QList<QList<MatchEvent>> splitIntoPeriods(const QList<MatchEvent> &events)
{
    QList<QList<MatchEvent>> periods(1);
    for (const MatchEvent &e : events) {
        if (isPeriodBreakMarker(e.actionTitle()))
            periods.append(QList<MatchEvent>());
        else
            periods.last().append(e);
    }
    return periods;
}

namespace {
QStringList numbered(int periods, const QString &prefix)
{
    QStringList out;
    for (int i = 1; i <= periods; ++i)
        out << prefix + QString::number(i);
    return out;
}
} // namespace

QStringList periodShortLabels(int periods, bool thirds)
{
    return numbered(periods, (thirds || periods > 2) ? QStringLiteral("TT") : QStringLiteral("MT"));
}

QStringList periodLongLabels(int periods, bool thirds)
{
    return numbered(periods, (thirds || periods > 2) ? QStringLiteral("Tiers-temps ") : QStringLiteral("Mi-temps "));
}

QString formatDuration(qint64 ms)
{
    const qint64 totalSeconds = ms / 1000;
    const qint64 minutes = (totalSeconds / 60) % 60;
    const qint64 seconds = totalSeconds % 60;
    return QStringLiteral("%1:%2").arg(minutes, 2, 10, QLatin1Char('0')).arg(seconds, 2, 10, QLatin1Char('0'));
}

int periodBreaksSoFar(const QList<MatchEvent> &events)
{
    int n = 0;
    for (const MatchEvent &e : events)
        if (isPeriodBreakMarker(e.actionTitle()))
            ++n;
    return n;
}

QString periodBreakButtonLabel(int periodsCount, int breaksSoFar)
{
    if (periodsCount <= 2)
        return QStringLiteral("Mi-temps");
    return QStringLiteral("Fin tiers-temps ") + QString::number(breaksSoFar + 1);
}

int periodMinutes(const QString &field)
{
    bool ok = false;
    const int minutes = field.trimmed().toInt(&ok, 10);
    return ok ? minutes : 30;
}

} // namespace velorix
