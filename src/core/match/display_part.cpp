#include "core/match/display_part.h"

#include "core/model/event_display.h"
#include "core/model/periods.h"

namespace velorix {

const ActionMeta &DisplayPart::_meta(const QString &catalogueTitle) const
{
    for (const ActionMeta &m : actionCatalogue())
        if (m.title == catalogueTitle)
            return m;
    // Only the six stat buttons ask, each with its own catalogue title.
    Q_ASSERT_X(false, "_meta", qUtf8Printable(catalogueTitle));
    return actionCatalogue().front();
}

QString DisplayPart::_homeTeamName() const
{
    return homeTeamName(m_s.homeNameField);
}

QString DisplayPart::_awayTeamName() const
{
    return awayTeamName(m_s.awayNameField);
}

QString DisplayPart::_displayTeam(const QString &code) const
{
    return displayTeam(code, m_s.homeNameField, m_s.awayNameField);
}

QString DisplayPart::_eventLabel(const MatchEvent &e) const
{
    return eventLabel(e, m_s.periodsCount, m_s.customActions);
}

quint32 DisplayPart::_eventColor(const MatchEvent &e) const
{
    return eventColor(e, m_s.customActions);
}

QString DisplayPart::_eventIcon(const MatchEvent &e) const
{
    return eventIcon(e, m_s.customActions);
}

QString DisplayPart::_formatDuration(qint64 ms)
{
    return formatDuration(ms);
}

} // namespace velorix
