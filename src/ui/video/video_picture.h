// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <optional>

namespace velorix {

class VideoPlayer;

// The picture of a video player: its latest frame, letterboxed at the picture's aspect ratio, black
// around. A plain widget painting the frame (no QVideoWidget), so drawings can be painted over it and
// grab() shows it.
class VideoPicture final : public QWidget {
    Q_OBJECT
public:
    explicit VideoPicture(QWidget *parent = nullptr);

    // Not owned; may be null.
    void setPlayer(VideoPlayer *player);
    VideoPlayer *player() const { return m_player; }

    // Where the picture lies in the widget; empty while the picture's size is unknown.
    QRectF pictureRect() const;
    // The largest rectangle of `aspectRatio` (width over height) centred in `area`; empty when the
    // ratio is not positive.
    static QRectF letterbox(const QRectF &area, double aspectRatio);

signals:
    // A frame the picture had not shown before, and not from before the latest seek, is on screen;
    // `startMs` is its time in the video.
    void framePainted(qint64 startMs);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    double aspectRatio() const;
    // Asks the player for frames of the size the picture is shown at, in device pixels.
    void askFrameSize();

    QPointer<VideoPlayer> m_player;
    double m_shownRatio = 0.0;
    quint64 m_paintedSerial = 0;
};

// The progress bar under the picture: the played part red, the rest grey. A click or a drag seeks
// to the point under the pointer: key frames while dragging, the exact frame on release. Inert
// while the duration is unknown (a live stream has none).
class VideoProgressBar final : public QWidget {
    Q_OBJECT
public:
    explicit VideoProgressBar(QWidget *parent = nullptr);

    // Not owned; may be null.
    void setPlayer(VideoPlayer *player);
    // The played part's colour; red unless set.
    void setPlayedColor(const QColor &color);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    qint64 positionAt(double x) const;
    void seekDragTo(double x);

    QPointer<VideoPlayer> m_player;
    QColor m_played;
    // The position the pointer holds while dragging; shown instead of the player's, which lags.
    std::optional<qint64> m_dragMs;
};

// The picture with its progress bar under it, as the match video is shown.
class VideoView final : public QWidget {
    Q_OBJECT
public:
    explicit VideoView(QWidget *parent = nullptr);
    void setPlayer(VideoPlayer *player);
    VideoPicture *picture() const { return m_picture; }
    VideoProgressBar *progressBar() const { return m_progress; }

private:
    VideoPicture *m_picture;
    VideoProgressBar *m_progress;
};

} // namespace velorix
