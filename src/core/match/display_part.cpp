// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/match/display_part.h"

#include "core/model/event_display.h"
#include "core/model/periods.h"

namespace velorix {

// Answers how the match is displayed by handing its current fields to the free functions of the
// same names. The match state is held by reference and read at each call, so a changed team name
// or custom action shows in the next answer. Nothing is cached or modified here.
const ActionMeta &DisplayPart::meta(const QString &catalogueTitle) const
{
    for (const ActionMeta &m : actionCatalogue())
        if (m.title == catalogueTitle)
            return m;
    // Only the six stat buttons ask, each with its own catalogue title.
    Q_ASSERT_X(false, "meta", qUtf8Printable(catalogueTitle));
    return actionCatalogue().front();
}

QString DisplayPart::homeTeamName() const
{
    // The namespace qualifier is needed: the bare name would find this member, which takes no
    // argument.
    return velorix::homeTeamName(m_match.homeNameField);
}

QString DisplayPart::awayTeamName() const
{
    return velorix::awayTeamName(m_match.awayNameField);
}

QString DisplayPart::displayTeam(const QString &code) const
{
    return velorix::displayTeam(code, m_match.homeNameField, m_match.awayNameField);
}

QString DisplayPart::eventLabel(const MatchEvent &e) const
{
    return velorix::eventLabel(e, m_match.periodsCount, m_match.customActions);
}

quint32 DisplayPart::eventColor(const MatchEvent &e) const
{
    return velorix::eventColor(e, m_match.customActions);
}

QString DisplayPart::eventIcon(const MatchEvent &e) const
{
    return velorix::eventIcon(e, m_match.customActions);
}

QString DisplayPart::formatDuration(qint64 ms)
{
    return velorix::formatDuration(ms);
}

} // namespace velorix
