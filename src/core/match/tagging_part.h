#pragma once

#include "core/match/autosave_part.h"
#include "core/model/match_state.h"

#include <functional>

namespace velorix {

// Recording actions from the team panels, and taking the last one back.
class TaggingPart final {
public:
    TaggingPart(MatchState &s, AutosavePart &autosave, std::function<void()> changed)
        : m_s(s), m_autosave(autosave), m_changed(std::move(changed))
    {
    }

    // Removes the newest event; a goal gives its point back (never below zero).
    void _undoLastAction();

private:
    MatchState &m_s;
    AutosavePart &m_autosave;
    std::function<void()> m_changed;
};

} // namespace velorix
