#include "core/match/tagging_part.h"

#include "core/model/action_catalogue.h"

namespace velorix {

void TaggingPart::_undoLastAction()
{
    if (m_s.events.isEmpty())
        return;
    const MatchEvent last = m_s.events.takeLast();
    if (isGoal(last.actionTitle())) {
        int &score = last.team() == kTeamHome ? m_s.homeScore : m_s.awayScore;
        if (score > 0)
            --score;
    }
    m_changed();
    m_autosave._persistState();
}

} // namespace velorix
