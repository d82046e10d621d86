// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/model/action_catalogue.h"
#include "core/model/match_event.h"
#include "core/model/palette.h"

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

// Team colours: the home team green, the away team red, wherever a team is drawn.
inline constexpr quint32 kHomeTeamColor = palette::kGreen;
inline constexpr quint32 kAwayTeamColor = palette::kRed;
inline constexpr quint32 teamColor(bool isHome)
{
    return isHome ? kHomeTeamColor : kAwayTeamColor;
}

inline constexpr quint32 kMarkerColor = palette::kMuted;
inline constexpr quint32 kUnknownEventColor = palette::kPrimary;

} // namespace velorix
