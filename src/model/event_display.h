#pragma once

#include "model/action_catalogue.h"
#include "model/match_event.h"

#include <QList>

namespace velorix {

// How events are named, coloured and iconed everywhere. Pure functions of the event, the two
// name fields as typed, the number of periods and the custom actions.
QString homeTeamName(const QString &homeNameField);
QString awayTeamName(const QString &awayNameField);
QString displayTeam(const QString &code, const QString &homeNameField, const QString &awayNameField);

QString eventLabel(const MatchEvent &e, int periodsCount, const QList<CustomActionMeta> &custom);
quint32 eventColor(const MatchEvent &e, const QList<CustomActionMeta> &custom);
QString eventIcon(const MatchEvent &e, const QList<CustomActionMeta> &custom); // Material icon name

// "#9", or "Banc / Équipe" for a team event.
QString playerText(int playerNumber);

inline constexpr quint32 kMarkerColor = 0xFF9DB2CE;
inline constexpr quint32 kUnknownEventColor = 0xFF2E7DD7;

} // namespace velorix
