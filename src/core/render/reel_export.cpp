// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/render/reel_export.h"

#include "core/export/exchange.h"
#include "core/model/video_files.h"

#include <QDir>
#include <QFileInfo>

namespace velorix {

namespace {
// Exports a list of clips from the match video to a new MP4, one export at a time. The request
// passes through a chain of checks, a dialog and a render plan before the engine starts; each
// refusal shows a message, while a dismissed dialog ends it silently. From then on the engine's
// signals drive the state: progress updates the figures behind the percentage and remaining time,
// and the finish signal alone ends the run.
constexpr int kMessageMs = 5000;
constexpr quint32 kDoneColor = 0xFF2E7D32;
constexpr quint32 kErrorColor = 0xFFC62828;
} // namespace

// Source yields 0 instead of a height, and the engine receives that 0 as it is.
int reelHeight(ReelQuality quality)
{
    switch (quality) {
    case ReelQuality::P720:
        return 720;
    case ReelQuality::P1080:
        return 1080;
    case ReelQuality::Source:
        break;
    }
    return 0;
}

// Gives either a path or the refusal to show, never both. The mode checks come first, so a
// remembered local path is ignored in YouTube or live mode.
ReelVideo reelVideoOf(const MatchState &match)
{
    if (match.isYoutubeMode)
        return {
            std::nullopt,
            QStringLiteral("Une vid\u00e9o YouTube ne peut pas \u00eatre export\u00e9e : associe le fichier vid\u00e9o "
                           "du match.")};
    if (match.isLiveMode)
        return {std::nullopt, QStringLiteral("Un direct sans enregistrement ne peut pas \u00eatre export\u00e9.")};
    if (!match.lastLocalVideoPath || !isLocalVideoFile(*match.lastLocalVideoPath) ||
        !QFileInfo(*match.lastLocalVideoPath).isFile())
        return {std::nullopt, QStringLiteral("Aucune vid\u00e9o du match \u00e0 exporter.")};
    return {match.lastLocalVideoPath, {}};
}

// Turns what the user typed into a path that did not exist when checked, or nothing when the name
// is blank, the folder is missing or all 999 candidates are taken.
std::optional<QString> reelOutputPath(const QString &typed)
{
    const qsizetype slash = typed.lastIndexOf(QLatin1Char('/'));
    QString base = typed.mid(slash + 1).trimmed();
    if (base.isEmpty() || base == QStringLiteral(".") || base == QStringLiteral(".."))
        return std::nullopt;
    // Without a slash the name lands in the current directory; the slash is kept so that "/film"
    // resolves to the root.
    const QDir folder(QFileInfo(slash >= 0 ? typed.left(slash + 1) : QStringLiteral(".")).absoluteFilePath());
    if (!folder.exists())
        return std::nullopt;
    // The extension is dropped whatever its case and added back below, so "but.MP4" does not
    // become "but.MP4.mp4".
    if (base.endsWith(QStringLiteral(".mp4"), Qt::CaseInsensitive))
        base.chop(4);
    base = reelNamePart(base);
    // With "but.mp4" and "but_2.mp4" present, the third pass returns "but_3.mp4".
    for (int n = 1; n < 1000; ++n) {
        const QString path = folder.filePath(n == 1 ? base + QStringLiteral(".mp4")
                                                    : QStringLiteral("%1_%2.mp4").arg(base, QString::number(n)));
        if (!QFileInfo::exists(path))
            return path;
    }
    return std::nullopt;
}

ReelExport::ReelExport(Ports ports) : m_ports(std::move(ports))
{
    connect(&m_ports.engine, &RenderEngine::progressed, this, [this](qint64 done, qint64 total) {
        if (!m_running)
            return;
        m_doneMs = done;
        m_totalMs = total;
        emit changed();
    });
    connect(&m_ports.engine, &RenderEngine::finished, this,
            [this](RenderOutcome outcome, const QString &error) { onFinished(outcome, error); });
}

void ReelExport::exportClips(const QString &label, const QList<ReelClip> &clips, const ReelVideo &video)
{
    if (m_running) {
        m_ports.messages.showMessage(QStringLiteral("Une vid\u00e9o est d\u00e9j\u00e0 en cours d'export."),
                                     kMessageMs);
        return;
    }
    if (clips.isEmpty()) {
        m_ports.messages.showMessage(QStringLiteral("Aucun clip \u00e0 exporter dans ce filtre."), kMessageMs);
        return;
    }
    if (!video.path) {
        m_ports.messages.showMessage(video.refusal, kMessageMs);
        return;
    }
    const std::optional<RenderSource> source = m_ports.engine.probe(*video.path);
    if (!source) {
        m_ports.messages.showMessage(QStringLiteral("La vid\u00e9o du match ne peut pas \u00eatre lue."), kMessageMs);
        return;
    }
    const QString defaultPath =
        QDir(m_ports.videosFolder).filePath(reelFileName(label, m_ports.clock.nowLocal().date()));
    const std::optional<ReelExportChoice> choice = m_ports.dialogs.askReelExport(defaultPath);
    if (!choice)
        return;
    const std::optional<QString> output = reelOutputPath(choice->outputPath);
    if (!output) {
        m_ports.messages.showMessage(QStringLiteral("Le dossier choisi pour la vidéo n'existe pas."), kMessageMs);
        return;
    }
    // The plan can be empty even though clips were given, hence a second check before anything
    // starts.
    const RenderPlan plan = buildRenderPlan(clips, {source->durationMs, choice->drawings, choice->captions});
    if (plan.segments.isEmpty()) {
        m_ports.messages.showMessage(QStringLiteral("Aucun clip \u00e0 exporter dans ce filtre."), kMessageMs);
        return;
    }
    // The state is complete before the engine starts, because both signal handlers ignore whatever
    // arrives while this flag is false.
    m_running = true;
    m_outputPath = *output;
    m_startedAtMs = m_ports.clock.nowMs();
    m_doneMs = 0;
    m_totalMs = plan.durationMs;
    emit changed();
    m_ports.engine.start({*video.path, *output, plan, reelHeight(choice->quality)});
}

// Only asks the engine to stop: the export still counts as running until the finished signal
// arrives.
void ReelExport::cancel()
{
    if (m_running)
        m_ports.engine.cancel();
}

int ReelExport::percent() const
{
    return m_totalMs > 0 ? int(std::clamp<qint64>(m_doneMs * 100 / m_totalMs, 0, 100)) : 0;
}

// Extrapolates from the average speed so far: 20 s rendered of 60 s after 10 s of work leaves 10 ×
// 40 / 20 = 20 s. Nothing is returned before the first progress, which also avoids dividing by
// zero.
std::optional<qint64> ReelExport::remainingMs() const
{
    const qint64 spent = m_ports.clock.nowMs() - m_startedAtMs;
    if (m_doneMs <= 0 || m_totalMs <= 0 || spent <= 0)
        return std::nullopt;
    return std::max<qint64>(0, spent * (m_totalMs - m_doneMs) / m_doneMs);
}

QString ReelExport::progressText() const
{
    const QString done = QString::number(percent()) + QStringLiteral(" %");
    const std::optional<qint64> left = remainingMs();
    if (!left)
        return done;
    // Rounded up, so 61,001 ms counts as 62 s and reads "1 min 02 s"; 0 s appears only when
    // nothing is left.
    const qint64 seconds = (*left + 999) / 1000;
    const QString time = seconds < 60 ? QStringLiteral("%1 s").arg(seconds)
                                      : QStringLiteral("%1 min %2 s")
                                            .arg(QString::number(seconds / 60),
                                                 QString::number(seconds % 60).rightJustified(2, QLatin1Char('0')));
    return done + QStringLiteral(" \u00b7 ") + time + QStringLiteral(" restantes");
}

void ReelExport::onFinished(RenderOutcome outcome, const QString &error)
{
    if (!m_running)
        return;
    m_running = false;
    emit changed();
    switch (outcome) {
    case RenderOutcome::Done: {
        const QString folder = QFileInfo(m_outputPath).absolutePath();
        // The action may run much later, so it holds its own copies of the callback and folder
        // rather than this object, whose output path the next export replaces.
        m_ports.messages.showActionMessage(QStringLiteral("Vid\u00e9o enregistr\u00e9e : ") + m_outputPath, kDoneColor,
                                           QStringLiteral("Ouvrir le dossier"), [open = m_ports.openFolder, folder] {
                                               if (open)
                                                   open(folder);
                                           });
        break;
    }
    case RenderOutcome::Cancelled:
        m_ports.messages.showMessage(QStringLiteral("Export annul\u00e9 : aucun fichier n'a \u00e9t\u00e9 gard\u00e9."),
                                     kMessageMs);
        break;
    case RenderOutcome::Failed:
        m_ports.messages.showMessage(error, 8000, kErrorColor);
        break;
    }
}

} // namespace velorix
