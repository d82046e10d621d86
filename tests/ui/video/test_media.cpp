// SPDX-License-Identifier: GPL-3.0-or-later
#include "test_media.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QMutex>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <algorithm>
#include <cmath>

namespace velorix::testing {

namespace {

// Gives the player tests their media paths, an HTTP server on localhost, a log of a player's
// states and a reader for the number drawn in a frame. The paths are built once and shared. The
// server's sockets belong to a worker on its own thread: the constructor waits until that worker
// listens, and requests then come in as signals there. The test's thread sees only the port and,
// under a mutex, the list of requested paths.
TestMedia make()
{
    TestMedia m;
#ifdef VELORIX_TEST_MEDIA
    const QDir dir(QStringLiteral(VELORIX_TEST_MEDIA));
    m.mp4 = dir.filePath(QStringLiteral("clip.mp4"));
    m.hlsDir = dir.filePath(QStringLiteral("hls"));
    m.notVideo = dir.filePath(QStringLiteral("not_a_video.mp4"));
    m.counter = dir.filePath(QStringLiteral("counter.mp4"));
    m.truncated = dir.filePath(QStringLiteral("truncated.mp4"));
    m.missing = dir.filePath(QStringLiteral("missing.mp4"));
    m.counter30 = dir.filePath(QStringLiteral("counter30.mp4"));
    m.counter60 = dir.filePath(QStringLiteral("counter60.mp4"));
    m.counterVfr = dir.filePath(QStringLiteral("counter_vfr.mp4"));
    m.portrait = dir.filePath(QStringLiteral("portrait.mp4"));
    m.interlaced = dir.filePath(QStringLiteral("interlaced.mts"));
    m.soundOnly = dir.filePath(QStringLiteral("sound_only.m4a"));
    // `missing` is left out because no file may be there. When several files are absent, `failure`
    // names the last one checked.
    for (const QString &made : {m.mp4, m.hlsDir + QStringLiteral("/live.m3u8"), m.notVideo, m.counter, m.truncated,
                                m.counter30, m.counter60, m.counterVfr, m.portrait, m.interlaced, m.soundOnly}) {
        if (!QFile::exists(made))
            m.failure = QStringLiteral("%1 is missing: the build makes it (make_test_media.sh)").arg(made);
    }
#else
    // The paths stay empty in this case and `failure` is not set, so a test has to look at
    // `skipReason` before it uses a path.
    m.skipReason = QStringLiteral("ffmpeg was not found when the build was configured (scripts/install-deps.sh "
                                  "installs it); the player tests play media made with it");
#endif
    return m;
}

QByteArray contentType(const QString &path)
{
    if (path.endsWith(".m3u8"))
        return "application/vnd.apple.mpegurl";
    if (path.endsWith(".ts"))
        return "video/mp2t";
    return "application/octet-stream";
}

} // namespace

const TestMedia &TestMedia::get()
{
    static const TestMedia media = make();
    return media;
}

class LocalHttpServer::Worker final : public QObject {
public:
    // The absolute path has no trailing slash or "..", which the prefix check in onReadable()
    // relies on.
    Worker(QString root, Mode mode, QString dropAt)
        : m_root(QDir(root).absolutePath()), m_mode(mode), m_dropAt(std::move(dropAt))
    {
    }

    // Runs on the worker's thread, so the QTcpServer is created there and its signals are handled
    // there. The system picks a free port; 0 means listening failed.
    quint16 listen()
    {
        m_server = new QTcpServer(this);
        connect(m_server, &QTcpServer::newConnection, this, &Worker::onConnection);
        return m_server->listen(QHostAddress::LocalHost) ? m_server->serverPort() : 0;
    }

    QStringList requested() const
    {
        QMutexLocker lock(&m_mutex);
        return m_requested;
    }

private:
    // The map is emptied before the sockets are aborted, so onReadable() ignores whatever they
    // still deliver. Other connections waiting for an answer are cut too.
    void stop()
    {
        m_server->close();
        const auto sockets = m_pending.keys();
        m_pending.clear();
        for (QTcpSocket *s : sockets)
            s->abort();
    }

    void onConnection()
    {
        while (QTcpSocket *socket = m_server->nextPendingConnection()) {
            m_pending.insert(socket, {});
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadable(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            // Drops the entry with its socket, so no dangling pointer stays behind as a key.
            connect(socket, &QObject::destroyed, this, [this, socket] { m_pending.remove(socket); });
        }
    }

    void onReadable(QTcpSocket *socket)
    {
        if (!m_pending.contains(socket))
            return;
        // A request may come in several pieces; they are gathered here until the blank line that
        // ends the headers.
        QByteArray &buffer = m_pending[socket];
        buffer += socket->readAll();
        if (m_mode == Mode::Silent || !buffer.contains("\r\n\r\n"))
            return;
        // "GET /hls/seg3.ts?x=1 HTTP/1.1" gives "/hls/seg3.ts". A malformed line gives an empty
        // path, which ends in a 404.
        const QList<QByteArray> requestLine = buffer.left(buffer.indexOf("\r\n")).split(' ');
        const QString path = requestLine.size() >= 2 ? QUrl(QString::fromLatin1(requestLine[1])).path() : QString();
        {
            // Noted before the drop check, so requested() also lists requests that are cut or left
            // hanging; in Silent mode it stays empty.
            QMutexLocker lock(&m_mutex);
            m_requested << path;
        }
        if (!m_dropAt.isEmpty() && path == "/" + m_dropAt) {
            if (m_mode == Mode::Hang) {
                m_hanging = true;
                return;
            }
            stop();
            return;
        }
        if (m_hanging)
            return;
        m_pending.remove(socket);

        // ".." is resolved before the prefix check: with root "/m", "/../x" becomes "/x" and gets
        // a 404. The added "/" keeps out a sibling such as "/m2".
        const QString file = QDir::cleanPath(m_root + path);
        QFile f(file);
        QByteArray response;
        if (file.startsWith(m_root + "/") && f.open(QIODevice::ReadOnly)) {
            const QByteArray body = f.readAll();
            response = "HTTP/1.1 200 OK\r\nContent-Type: " + contentType(file) +
                       "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" +
                       body;
        } else {
            response = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        }
        // disconnectFromHost() closes only once the buffered response has been written.
        socket->write(response);
        socket->disconnectFromHost();
    }

    QTcpServer *m_server = nullptr;
    const QString m_root;
    const Mode m_mode;
    const QString m_dropAt;
    QHash<QTcpSocket *, QByteArray> m_pending;
    bool m_hanging = false;
    mutable QMutex m_mutex;
    QStringList m_requested;
};

LocalHttpServer::LocalHttpServer(const QString &root, Mode mode, const QString &dropAt)
    : m_worker(new Worker(root, mode, dropAt))
{
    m_worker->moveToThread(&m_thread);
    // The worker is deleted on its own thread as that thread finishes, together with its server.
    QObject::connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    m_thread.start();
    // Blocks until listen() has returned, so url() has its port as soon as the constructor is
    // done.
    QMetaObject::invokeMethod(m_worker, &Worker::listen, Qt::BlockingQueuedConnection, &m_port);
}

LocalHttpServer::~LocalHttpServer()
{
    m_thread.quit();
    m_thread.wait();
}

QString LocalHttpServer::url(const QString &file) const
{
    return QStringLiteral("http://127.0.0.1:%1/%2").arg(m_port).arg(file);
}

QStringList LocalHttpServer::requested() const
{
    return m_worker->requested();
}

StateRecorder::StateRecorder(VideoPlayer &player)
{
    // The connection keeps this recorder's address: it must not be moved or destroyed while the
    // player can still announce changes.
    QObject::connect(&player, &VideoPlayer::changed, &player, [this, &player] { states.push_back(player.state()); });
}

// Counts states, not distinct errors: one error that stays set over three changes counts three
// times.
int StateRecorder::errorsAnnounced() const
{
    return int(std::count_if(states.begin(), states.end(), [](const VideoPlayerState &s) { return s.hasError(); }));
}

} // namespace velorix::testing

namespace velorix::testing {

// Reads two base-16 digits, the low one from the left half and the high one from the right, 14
// grey levels per step starting at 16. Greys 86 and 44 give 5 and 2, so 5 + 16 × 2 = 37. Rounding
// absorbs errors of less than 7 levels.
int frameNumber(const QImage &frame)
{
    if (frame.isNull())
        return -1;
    // The grey levels were drawn in full range and come back as RGB at the same levels.
    const auto step = [&](int x) { return int(std::lround((qGray(frame.pixel(x, frame.height() / 2)) - 16) / 14.0)); };
    return step(frame.width() / 4) + 16 * step(frame.width() * 3 / 4);
}

} // namespace velorix::testing
