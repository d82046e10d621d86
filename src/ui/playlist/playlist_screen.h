// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/drawing/annotation_painter.h"
#include "core/match/clip_playlist.h"
#include "core/render/render_plan.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

class QToolButton;
class QPushButton;

namespace velorix {

class ElidedLabel;
class VideoPicture;
class VideoProgressBar;

// A playlist over the whole window, on the match video player it borrows: the header naming the
// current clip, the picture, the progress bar and the bottom bar. Space plays or pauses, Left and
// Right go to the previous or next clip, R replays it, Escape closes as the close button does
// (which pauses the video). The presenter lives as long as the screen; closing deletes both.
class PlaylistScreen : public QWidget {
    Q_OBJECT
public:
    ~PlaylistScreen() override;

    ClipPlaylist &playlist() const { return *m_playlist; }
    VideoPicture *picture() const { return m_picture; }
    QString titleText() const;
    QString subtitleText() const;

    // "Exporter en vidéo" in the header: it pauses the playlist and hands its clips, all of
    // them, to `exportReel`.
    using ReelExportFn = std::function<void(const QString &label, const QList<ReelClip> &clips)>;
    void enableReelExport(ReelExportFn exportReel);
    QToolButton *exportButton() const { return m_export; }
    // The list as a reel: its name and its clips.
    virtual QString reelLabel() const = 0;
    virtual QList<ReelClip> reelClips() const = 0;

    // Shows `screen` over the whole window of `from`, following its size, with the focus; the
    // first clip starts after the screen's first frame.
    static void open(QWidget *from, PlaylistScreen *screen);

signals:
    // The coach closed the screen.
    void closed();

protected:
    explicit PlaylistScreen(std::unique_ptr<ClipPlaylist> playlist, QWidget *parent = nullptr);

    // The header's disc, its icon and colour, and the text beside it.
    void setHeader(const QString &icon, quint32 color, const QString &title, const QString &subtitle);
    // A button of the screen's own at the end of the header.
    void addHeaderButton(QWidget *button);
    virtual void render();

    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void closeByButton();

    std::unique_ptr<ClipPlaylist> m_playlist;
    QWidget *m_disc;
    ElidedLabel *m_title;
    ElidedLabel *m_subtitle;
    QWidget *m_headerEnd;
    VideoPicture *m_picture;
    VideoProgressBar *m_progress;
    QToolButton *m_previous;
    QPushButton *m_replay;
    QToolButton *m_playPause;
    QToolButton *m_next;
    QToolButton *m_export = nullptr;
    bool m_started = false;
    QPointer<QWidget> m_returnFocus; // where the focus was when the screen opened
};

// The clips around chosen actions.
class NativeHighlightsScreen final : public PlaylistScreen {
    Q_OBJECT
public:
    explicit NativeHighlightsScreen(std::unique_ptr<HighlightsPlaylist> playlist, QWidget *parent = nullptr);
    QString reelLabel() const override;
    QList<ReelClip> reelClips() const override;

protected:
    void render() override;

private:
    HighlightsPlaylist &highlights() const;
};

// Marked sequences, with their drawings in step and their voice note.
class NativeSequencesScreen final : public PlaylistScreen {
    Q_OBJECT
public:
    explicit NativeSequencesScreen(std::unique_ptr<SequencesPlaylist> playlist, QWidget *parent = nullptr);

    QToolButton *voiceNoteButton() const { return m_voiceNote; }
    QString reelLabel() const override;
    QList<ReelClip> reelClips() const override;

protected:
    void render() override;

private:
    SequencesPlaylist &sequences() const;

    QToolButton *m_voiceNote;
    QWidget *m_strokes;
};

} // namespace velorix
