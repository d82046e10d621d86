#pragma once

#include "core/model/action_catalogue.h"
#include "core/model/match_state.h"

namespace velorix {

// How the live screen and the screens above it name, colour and time events: the match's
// own view of the pure display rules.
class DisplayPart final {
public:
    explicit DisplayPart(const MatchState &s) : m_s(s) {}

    const ActionMeta &_meta(const QString &catalogueTitle) const;
    QString _homeTeamName() const;
    QString _awayTeamName() const;
    QString _displayTeam(const QString &code) const;
    QString _eventLabel(const MatchEvent &e) const;
    quint32 _eventColor(const MatchEvent &e) const;
    QString _eventIcon(const MatchEvent &e) const;
    static QString _formatDuration(qint64 ms);

private:
    const MatchState &m_s;
};

} // namespace velorix
