// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/render/render_engine.h"
#include "core/storage/render_notes.h"

#include <QTemporaryDir>
#include <atomic>
#include <memory>
#include <thread>

namespace velorix {

// The renderer on GStreamer Editing Services: a timeline whose bottom layer holds the clip
// windows taken from the match video, end to end; above it the drawings, each stretch of
// strokes a transparent picture of the reel's size, and the captions as text overlays on top.
// It is rendered to H.264 + AAC in an MP4 whose index comes first, so that phones can play it
// while it downloads. The work runs on a thread of its own; its signals come from there.
class GesRenderEngine final : public RenderEngine {
    Q_OBJECT
public:
    // With `notesFolder`, each render is noted there while it runs (see RenderNote).
    explicit GesRenderEngine(QString notesFolder = {});
    // Cancels a job under way and waits for it to stop.
    ~GesRenderEngine() override;

    std::optional<RenderSource> probe(const QString &path) override;
    void start(const RenderJob &job) override;
    void cancel() override;
    bool busy() const override { return m_busy; }

    // The caption as text: the overlay reads Pango markup, in which "<", "&" and the like would
    // be taken for tags and entities.
    static QString plainCaption(const QString &text);

    // What the job is cut from, read on the caller's thread: GES discovers a file reliably only
    // there, where the render thread would wait for it forever.
    struct Prepared;

private:
    void run(RenderJob job, QString partPath, std::shared_ptr<Prepared> prepared, std::unique_ptr<RenderNote> note);

    QString m_notesFolder;
    std::thread m_worker;
    std::unique_ptr<QTemporaryDir> m_pictures;
    std::atomic<bool> m_busy{false};
    std::atomic<bool> m_cancel{false};
};

} // namespace velorix
