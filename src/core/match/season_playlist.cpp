// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/match/season_playlist.h"

#include "core/model/event_display.h"

#include <QFileInfo>

namespace velorix {

QString SeasonPlaylistPlan::note() const
{
    if (matchesWithoutVideo <= 0)
        return {};
    if (matchesWithoutVideo == 1)
        return QStringLiteral("1 match sans vid\u00e9o ignor\u00e9");
    return QStringLiteral("%1 matchs sans vid\u00e9o ignor\u00e9s").arg(matchesWithoutVideo);
}

bool seasonVideoUsable(const QString &path)
{
    const QFileInfo info(path);
    return !path.isEmpty() && info.isFile() && info.isReadable();
}

SeasonPlaylistPlan seasonPlaylistPlan(const QList<SeasonMatch> &matches, const SeasonSelection &selection,
                                      const SavedDateFormatter &formatDate,
                                      const std::function<bool(const QString &)> &usable)
{
    SeasonPlaylistPlan plan;
    // The loop below relies on the clips of one match being next to each other. Were they
    // interleaved, as in matches 0, 1, 0, a match without video would be checked and counted
    // twice.
    const QList<SeasonClip> clips = seasonClips(matches, selection);
    // Each match's video is looked at once.
    int checked = -1;
    bool hasVideo = false;
    for (const SeasonClip &clip : clips) {
        const SeasonMatch &match = matches[clip.match];
        if (clip.match != checked) {
            checked = clip.match;
            hasVideo = usable(match.videoPath);
            // Counting happens on the first clip of a match, so a match without any action of the
            // figure is never reported as ignored.
            plan.matchesWithoutVideo += hasVideo ? 0 : 1;
        }
        // A clip without a video position is skipped too, but its match is not counted, since that
        // match does have a video.
        if (!hasVideo || !clip.event.videoPositionMs())
            continue;
        const MatchEvent &e = clip.event;
        const QString team = displayTeam(e.team(), match.homeName.value_or(QString()), match.opponent);
        const QString player =
            e.playerNumber() == 0 ? QStringLiteral("Banc") : QStringLiteral("#") + QString::number(e.playerNumber());
        // The three lists are filled only past the checks above, one item each per clip, so that
        // index i means the same clip in all of them.
        plan.events << e;
        plan.looks << HighlightLook{eventIcon(e, {}), eventColor(e, {}),
                                    QStringList{team, player, eventLabel(e, 2, {})}.join(QStringLiteral(" \u00b7 "))};
        plan.sources << ClipSource{match.videoPath,
                                   QStringLiteral("vs %1 \u00b7 %2").arg(match.opponent, formatDate(match.savedAt))};
    }
    return plan;
}

std::unique_ptr<HighlightsPlaylist> makeSeasonPlaylist(const SeasonPlaylistPlan &plan, VideoPlayerFactory &factory,
                                                       PlaylistTimerFactory timers)
{
    // Callers must test for null: a plan can be empty while its note still reports matches left
    // out.
    if (plan.events.isEmpty())
        return nullptr;
    PlaylistPlayer player;
    // The player gets a set of videos built from the sources instead of a single native or YouTube
    // player, since successive clips may come from different matches.
    player.videos = std::make_unique<ClipVideos>(factory, plan.sources);
    auto playlist = std::make_unique<HighlightsPlaylist>(std::move(player), plan.events, plan.looks, std::move(timers));
    playlist->setNote(plan.note());
    return playlist;
}

} // namespace velorix
