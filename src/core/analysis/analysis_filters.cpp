// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/analysis/analysis_filters.h"

#include "core/model/action_catalogue.h"

#include <algorithm>

namespace velorix {

// Turns a match's events, sequences and annotations into narrowed or sorted lists, and works out
// which values the filters can offer. The functions keep no state: they read the lists they are
// given and return new ones, leaving the originals in their order. filtered() answers with
// positions rather than events, so its result goes stale once the event list is edited. The player
// numbers and titles found here can go back in as values of AnalysisFilters.
QList<qsizetype> filtered(const QList<MatchEvent> &events, const AnalysisFilters &filters)
{
    QList<qsizetype> kept;
    kept.reserve(events.size());
    const QString phaseMark = filters.phase ? QStringLiteral("\u00b7 ") + *filters.phase : QString();
    for (qsizetype i = 0; i < events.size(); ++i) {
        const MatchEvent &e = events.at(i);
        const QString &title = e.actionTitle();
        if (mentionsPeriodBreak(title))
            continue;
        if (filters.team && e.team() != *filters.team)
            continue;
        if (filters.player && e.playerNumber() != *filters.player)
            continue;
        // A prefix test, because a title may go on after the action's name, for instance with a
        // phase mark.
        if (filters.action && !title.startsWith(*filters.action))
            continue;
        if (filters.phase && !title.contains(phaseMark))
            continue;
        kept.append(i);
    }
    return kept;
}

QList<int> playersFor(const QList<MatchEvent> &events, const QString &team)
{
    QList<int> numbers;
    for (const MatchEvent &e : events) {
        if (e.playerNumber() != 0 && e.team() == team)
            numbers.append(e.playerNumber());
    }
    // std::unique drops adjacent duplicates only, so the sort must come first: 7, 3, 7 becomes 3,
    // 7, 7 and then 3, 7.
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

QList<int> playerChoices(const QList<MatchEvent> &events, const std::optional<QString> &team)
{
    if (team)
        return playersFor(events, *team);
    QList<int> numbers = playersFor(events, kTeamHome);
    // The search below needs a sorted list, and numbers loses its order once away players are
    // appended. With home 3, 7 and away 5, 7 the result is 3, 7, 5.
    const QList<int> home = numbers;
    for (int n : playersFor(events, kTeamAway)) {
        if (!std::binary_search(home.begin(), home.end(), n))
            numbers.append(n);
    }
    return numbers;
}

QStringList customActionTitlesInMatch(const QList<MatchEvent> &events)
{
    QStringList titlesSeen;
    for (const MatchEvent &e : events) {
        const QString &title = e.actionTitle();
        if (mentionsPeriodBreak(title) || isTimeOut(title) || titlesSeen.contains(title))
            continue;
        const auto &catalogue = actionCatalogue();
        // Built-in actions are recognised by prefix, so one that carries a phase mark is not taken
        // for a custom action.
        if (std::any_of(catalogue.begin(), catalogue.end(),
                        [&](const ActionMeta &meta) { return title.startsWith(meta.title); }))
            continue;
        titlesSeen.append(title);
    }
    return titlesSeen;
}

bool anyPhaseTagged(const QList<MatchEvent> &events)
{
    return std::any_of(events.begin(), events.end(), [](const MatchEvent &e) {
        return hasPhase(e.actionTitle(), kPhaseCounterAttackWord) || hasPhase(e.actionTitle(), kPhaseSetAttackWord);
    });
}

QStringList sequenceLabels(const QList<VideoSequence> &sequences)
{
    QStringList labels;
    for (const VideoSequence &s : sequences)
        labels.append(s.label);
    // Code-unit order, whatever the locale.
    std::sort(labels.begin(), labels.end());
    labels.erase(std::unique(labels.begin(), labels.end()), labels.end());
    return labels;
}

QList<VideoSequence> filteredSequences(const QList<VideoSequence> &sequences, const std::optional<QString> &label)
{
    QList<VideoSequence> kept;
    for (const VideoSequence &s : sequences) {
        if (!label || s.label == *label)
            kept.append(s);
    }
    // Stable, so sequences with the same start keep the order they have in the match.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const VideoSequence &a, const VideoSequence &b) { return a.startMs < b.startMs; });
    return kept;
}

QList<VideoAnnotation> annotationsByPosition(const QList<VideoAnnotation> &annotations)
{
    QList<VideoAnnotation> sorted = annotations;
    std::stable_sort(sorted.begin(), sorted.end(), [](const VideoAnnotation &a, const VideoAnnotation &b) {
        return a.videoPositionMs < b.videoPositionMs;
    });
    return sorted;
}

} // namespace velorix
