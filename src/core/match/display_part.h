// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/model/action_catalogue.h"
#include "core/model/match_state.h"

namespace velorix {

// How the live screen and the screens above it name, colour and time events: the match's
// own view of the pure display rules.
class DisplayPart final {
public:
    explicit DisplayPart(const MatchState &s) : m_match(s) {}

    const ActionMeta &meta(const QString &catalogueTitle) const;
    QString homeTeamName() const;
    QString awayTeamName() const;
    QString displayTeam(const QString &code) const;
    QString eventLabel(const MatchEvent &e) const;
    quint32 eventColor(const MatchEvent &e) const;
    QString eventIcon(const MatchEvent &e) const;
    static QString formatDuration(qint64 ms);

private:
    const MatchState &m_match;
};

} // namespace velorix
