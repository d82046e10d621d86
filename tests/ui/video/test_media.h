// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Media made with ffmpeg by the build, and a small HTTP server on localhost that serves it.

#include "core/ports/video_ports.h"

#include <QStringList>
#include <QThread>
#include <vector>

namespace velorix::testing {

// A 6 s H.264 + AAC clip, 320 × 180, a key frame every second; the same cut into 1 s HLS segments.
struct TestMedia {
    QString mp4;
    QString hlsDir;     // index.m3u8 (a finished playlist), live.m3u8 (the same without its end), seg{n}.ts
    QString counter;    // 6 s, 25 frames a second, each frame showing its number (frameNumber())
    QString counter30;  // the same counter, 3 s at 30 frames a second
    QString counter60;  // and at 60
    QString counterVfr; // frames 40 ms apart, 60 ms from frame 50 on; declared at 1000/1
    QString portrait;   // stored 320 × 180, dark left half, with a quarter-turn orientation
    QString interlaced; // .mts, 25 interlaced frames a second whose two fields are dark and light
    QString soundOnly;  // .m4a, 3 s of sound and no picture
    QString truncated;  // states 6 s, ends after about 3
    QString notVideo;   // a .mp4 file holding text
    QString missing;    // a path where no file is
    QString skipReason; // set when ffmpeg was not there to make the media
    QString failure;    // set when the media the build made is missing

    // Made once per build, in the build folder (tests/ui/video/media); shared, so read only.
    static const TestMedia &get();
};

// Serves the files of one folder over HTTP/1.1 on 127.0.0.1, one request per connection. It runs on
// its own thread, as a real server would: a player that blocks the test's thread (tearing down a
// pipeline waits for its pending requests) must not block the server too.
class LocalHttpServer final {
public:
    enum class Mode {
        Serve,
        Silent, // accepts connections and never answers
        Hang,   // from the request for `dropAt` on, accepts and never answers (a relay that hangs)
    };
    // With `dropAt` (and Serve), the server goes away when a request names that file, as a camera's
    // relay that dies: that request is cut unanswered and later connections are refused.
    explicit LocalHttpServer(const QString &root, Mode mode = Mode::Serve, const QString &dropAt = {});
    ~LocalHttpServer();

    QString url(const QString &file) const;
    QStringList requested() const; // the paths asked for, in order

private:
    class Worker;
    QThread m_thread;
    Worker *m_worker;
    quint16 m_port = 0;
};

// The number counter.mp4 shows in `frame`; -1 when the picture holds no number.
int frameNumber(const QImage &frame);

// Every state a player announced through changed(), in order.
struct StateRecorder {
    explicit StateRecorder(VideoPlayer &player);
    std::vector<VideoPlayerState> states;
    int errorsAnnounced() const;
};

} // namespace velorix::testing
