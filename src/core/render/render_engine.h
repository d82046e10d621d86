// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/render/render_plan.h"

#include <QObject>
#include <QString>
#include <optional>

namespace velorix {

// What the renderer reads of a video before planning a reel from it.
struct RenderSource {
    qint64 durationMs = 0;
    int width = 0;
    int height = 0;
};

// One reel to write: the plan over `videoPath`, into `outputPath`, `height` lines high (0: the
// source's), the width following the source's shape.
struct RenderJob {
    QString videoPath;
    QString outputPath;
    RenderPlan plan;
    int height = 0;
};

enum class RenderOutcome { Done, Cancelled, Failed };

// Writes a reel in the background. Until it is done `outputPath` does not exist: the reel is
// written aside and put in place whole, so a cancel or a failure leaves nothing behind (an
// older file of the same name stays as it was). One job at a time.
class RenderEngine : public QObject {
    Q_OBJECT
public:
    // Reads `path`'s length and picture size; none when it is no video this renderer reads.
    virtual std::optional<RenderSource> probe(const QString &path) = 0;
    virtual void start(const RenderJob &job) = 0;
    // Stops the job under way; finished(Cancelled) follows.
    virtual void cancel() = 0;
    virtual bool busy() const = 0;

signals:
    // `doneMs` of the reel's `totalMs` are written.
    void progressed(qint64 doneMs, qint64 totalMs);
    // `error`: what went wrong, in French, for a failure.
    void finished(velorix::RenderOutcome outcome, QString error);
};

} // namespace velorix

Q_DECLARE_METATYPE(velorix::RenderOutcome)
