// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/render/render_plan.h"

#include "core/drawing/annotation_painter.h"
#include "core/export/exchange.h"
#include "core/model/periods.h"

#include <algorithm>
#include <set>

namespace velorix {

// Turns match events or stored sequences into plain clips, then lays those clips end to end as a
// reel plan with captions and drawings timed on the reel. Both clip builders give the same
// ReelClip form, which buildRenderPlan() takes in list order, using the duration reached so far as
// the next clip's start. Stroke times pass through three clocks: video position, time elapsed
// since the clip's stroke origin, and reel time, the last conversion being made in addDrawings().
// The naming functions are independent of the plan.
QList<ReelClip> highlightReelClips(const QList<MatchEvent> &events, const QList<HighlightLook> &looks,
                                   qint64 videoDurationMs)
{
    QList<ReelClip> clips;
    for (qsizetype i = 0; i < events.size(); ++i) {
        const std::optional<qint64> p = events[i].videoPositionMs();
        if (!p)
            continue;
        ReelClip clip;
        clip.startMs = clipStartMs(*p);
        clip.endMs = clipEndMs(*p, videoDurationMs);
        clip.strokeOriginMs = clip.startMs;
        // When `looks` is shorter than `events`, the events beyond it get the match time alone as
        // caption.
        const QString title = i < looks.size() ? looks[i].title : QString();
        clip.caption = title.isEmpty() ? formatDuration(events[i].timestampMs())
                                       : title + QStringLiteral(" \u00b7 ") + formatDuration(events[i].timestampMs());
        clips << clip;
    }
    return clips;
}

QList<ReelClip> sequenceReelClips(const QList<VideoSequence> &sequences)
{
    QList<ReelClip> clips;
    for (const VideoSequence &s : sequences) {
        ReelClip clip;
        clip.startMs = s.startMs;
        clip.endMs = s.endMs;
        clip.strokeOriginMs = s.startMs;
        clip.strokes = s.strokes;
        clip.caption = s.note && !s.note->isEmpty() ? s.label + QStringLiteral(" \u00b7 ") + *s.note : s.label;
        clips << clip;
    }
    return clips;
}

QString sequencesReelLabel(const QList<VideoSequence> &sequences)
{
    // first() is reached only from inside the loop, so an empty list never calls it here.
    for (const VideoSequence &s : sequences)
        if (s.label != sequences.first().label)
            return QStringLiteral("S\u00e9quences");
    return sequences.isEmpty() ? QStringLiteral("S\u00e9quences") : sequences.first().label;
}

namespace {

// The stretches of one clip over which the same strokes show, in the clip's elapsed time from
// `fromMs` to `toMs`: cut wherever a stroke appears or goes.
void addDrawings(RenderPlan &plan, const QList<DrawStroke> &strokes, qint64 fromMs, qint64 toMs, qint64 reelAtFromMs)
{
    // The set sorts the cuts and merges equal ones, so no stretch has zero length. In a window
    // from 0 to 5000, a stroke revealed at 1000 for 2000 ms cuts at 0, 1000, 3000 and 5000.
    std::set<qint64> cuts{fromMs, toMs};
    for (const DrawStroke &s : strokes) {
        const qint64 reveal = s.revealAtMs.value_or(0);
        // std::clamp needs fromMs <= toMs; buildRenderPlan() ensures it by skipping empty windows
        // before it calls this function.
        cuts.insert(std::clamp(reveal, fromMs, toMs));
        if (s.visibleForMs)
            cuts.insert(std::clamp(reveal + *s.visibleForMs, fromMs, toMs));
    }
    for (auto it = cuts.begin(); std::next(it) != cuts.end(); ++it) {
        const qint64 a = *it;
        const qint64 b = *std::next(it);
        // Both ends of a stroke's time are included; the middle decides the stretch between.
        QList<DrawStroke> shown;
        for (const DrawStroke &s : strokes)
            if (strokeVisibleAt(s, a + (b - a) / 2))
                shown << s;
        if (shown.isEmpty())
            continue;
        const qint64 start = reelAtFromMs + (a - fromMs);
        const qint64 end = reelAtFromMs + (b - fromMs);
        // The last overlay may come from the previous clip, since the plan is shared: if it ends
        // where this stretch starts and shows equal strokes, it is lengthened instead.
        if (!plan.drawings.isEmpty() && plan.drawings.last().reelEndMs == start &&
            plan.drawings.last().strokes == shown)
            plan.drawings.last().reelEndMs = end;
        else
            plan.drawings << RenderDrawing{start, end, shown};
    }
}

} // namespace

RenderPlan buildRenderPlan(const QList<ReelClip> &clips, const RenderOptions &options)
{
    RenderPlan plan;
    for (const ReelClip &clip : clips) {
        const qint64 start = std::max<qint64>(0, clip.startMs);
        const qint64 end = options.videoDurationMs > 0 ? std::min(clip.endMs, options.videoDurationMs) : clip.endMs;
        // Skipped before anything is appended, so plan.durationMs stays the sum of the segments'
        // lengths.
        if (end <= start)
            continue;
        const qint64 reelStart = plan.durationMs;
        plan.segments << RenderSegment{start, end, reelStart};
        plan.durationMs += end - start;
        if (options.captions && !clip.caption.isEmpty())
            plan.captions << RenderCaption{reelStart, reelStart + std::min(kCaptionMs, end - start), clip.caption};
        // Elapsed times are taken from the window already cut to the video: a clip and origin at
        // -500 start at 0, so its strokes begin 500 ms into their timing.
        if (options.drawings && !clip.strokes.isEmpty())
            addDrawings(plan, clip.strokes, start - clip.strokeOriginMs, end - clip.strokeOriginMs, reelStart);
    }
    return plan;
}

QString reelNamePart(const QString &label)
{
    QString folded;
    // The decomposition splits "é" into "e" and a non-spacing mark, which lets the loop drop the
    // accent and keep the letter.
    for (const QChar c : label.trimmed().normalized(QString::NormalizationForm_KD))
        if (c.category() != QChar::Mark_NonSpacing)
            folded.append(c);
    QString name = cleanFileNamePart(folded);
    if (name.isEmpty() || name == QStringLiteral("_"))
        name = QStringLiteral("reel");
    return name;
}

QString reelFileName(const QString &label, const QDate &date)
{
    return reelNamePart(label) + QLatin1Char('_') + date.toString(QStringLiteral("yyyy-MM-dd")) +
           QStringLiteral(".mp4");
}

} // namespace velorix
