// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/model/match_state.h"
#include "core/ports/screen_ports.h"
#include "core/render/render_engine.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

namespace velorix {

enum class ReelQuality { P720, P1080, Source };

// Lines of the reel's picture for a quality; 0: the source's.
int reelHeight(ReelQuality quality);

// What the coach chose in the export dialog.
struct ReelExportChoice {
    QString outputPath;
    ReelQuality quality = ReelQuality::P720;
    bool drawings = true;
    bool captions = true;
};

class ReelExportDialogs {
public:
    virtual ~ReelExportDialogs() = default;
    // The dialog, opened on `defaultPath`; nothing when the coach closes it.
    virtual std::optional<ReelExportChoice> askReelExport(const QString &defaultPath) = 0;
};

// The match video a reel is cut from, or what to tell the coach when there is none.
struct ReelVideo {
    std::optional<QString> path;
    QString refusal;
};
ReelVideo reelVideoOf(const MatchState &match);

// Where a reel typed as `typed` is written: in its folder (none when that folder does not
// exist), the name cleaned as the default one is and ending in ".mp4", and never over a file
// already there ("_2", "_3"... added).
std::optional<QString> reelOutputPath(const QString &typed);

// Writes a list of clips to a video file: the dialog, then the render in the background with
// its progress and time left, then where the file is. Any list a playlist plays can come here
// as plain clips.
class ReelExport final : public QObject {
    Q_OBJECT
public:
    struct Ports {
        MessagePort &messages;
        ReelExportDialogs &dialogs;
        RenderEngine &engine;
        const WallClock &clock;
        QString videosFolder;                            // where the dialog starts
        std::function<void(const QString &)> openFolder; // "Ouvrir le dossier"
    };
    explicit ReelExport(Ports ports);

    // `label` names the file; `video` is where the clips are cut from.
    void exportClips(const QString &label, const QList<ReelClip> &clips, const ReelVideo &video);
    void cancel();

    bool running() const { return m_running; }
    // 0 to 100.
    int percent() const;
    // Once a part of the reel is written, from the pace so far.
    std::optional<qint64> remainingMs() const;
    // "{n} %" and, once known, " · {time} restantes".
    QString progressText() const;

signals:
    void changed();

private:
    void onFinished(RenderOutcome outcome, const QString &error);

    Ports m_ports;
    bool m_running = false;
    qint64 m_startedAtMs = 0;
    qint64 m_doneMs = 0;
    qint64 m_totalMs = 0;
    QString m_outputPath;
};

} // namespace velorix
