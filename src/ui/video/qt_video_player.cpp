#include "ui/video/qt_video_player.h"

#include "core/model/player_errors.h"

#include <QAudioOutput>
#include <QDebug>
#include <QLoggingCategory>
#include <QMediaMetaData>
#include <QMediaPlayer>
#include <QVideoSink>

namespace velorix {

namespace {

// QT_LOGGING_RULES="velorix.video.debug=true" traces what the media does.
Q_LOGGING_CATEGORY(lcVideo, "velorix.video", QtWarningMsg)

PlayerErrorKind kindOf(QMediaPlayer::Error error)
{
    switch (error) {
    case QMediaPlayer::FormatError:
        return PlayerErrorKind::Format;
    case QMediaPlayer::ResourceError:
        return PlayerErrorKind::Resource;
    case QMediaPlayer::NetworkError:
        return PlayerErrorKind::Network;
    case QMediaPlayer::AccessDeniedError:
        return PlayerErrorKind::AccessDenied;
    default:
        return PlayerErrorKind::Other;
    }
}

double ratioOf(const QSize &size)
{
    return size.width() > 0 && size.height() > 0 ? double(size.width()) / size.height() : 0.0;
}

} // namespace

// Every change of the state goes through here: changed() fires once per real change.
template <typename F> void QtVideoPlayer::update(F change)
{
    VideoPlayerState next = m_state;
    change(next);
    if (next == m_state)
        return;
    m_state = next;
    emit changed();
}

QtVideoPlayer::QtVideoPlayer(const QUrl &source, QObject *parent)
    : VideoPlayer(parent), m_source(source), m_player(new QMediaPlayer(this)), m_audio(new QAudioOutput(this)),
      m_sink(new QVideoSink(this))
{
    m_player->setAudioOutput(m_audio);
    m_player->setVideoSink(m_sink);
    m_openTimer.setSingleShot(true);

    connect(&m_openTimer, &QTimer::timeout, this, [this] {
        if (!m_state.initialized)
            fail(QStringLiteral("La vidéo ne s'est pas ouverte dans le délai de %1 ms").arg(m_openTimer.interval()),
                 true);
    });
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this,
            [this](QMediaPlayer::MediaStatus status) { onMediaStatus(status); });
    connect(m_player, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error error, const QString &text) {
        fail(playerErrorText(kindOf(error), text), false, text);
    });
    connect(m_player, &QMediaPlayer::playbackStateChanged, this, [this](QMediaPlayer::PlaybackState playback) {
        update([&](VideoPlayerState &s) { s.playing = playback == QMediaPlayer::PlayingState; });
    });
    connect(m_player, &QMediaPlayer::positionChanged, this,
            [this](qint64 ms) { update([&](VideoPlayerState &s) { s.positionMs = ms; }); });
    connect(m_player, &QMediaPlayer::durationChanged, this,
            [this](qint64 ms) { update([&](VideoPlayerState &s) { s.durationMs = qMax<qint64>(ms, 0); }); });
    // The sink may be fed from a streaming thread; the context object queues the call to ours.
    connect(m_sink, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame &frame) { onFrame(frame); });
}

QtVideoPlayer::~QtVideoPlayer()
{
    // Tearing the pipeline down emits status and frame changes; nobody must hear them any more.
    m_player->disconnect(this);
    m_sink->disconnect(this);
    delete m_player;
}

void QtVideoPlayer::initialize(std::chrono::milliseconds timeLimit)
{
    if (m_initializeCalled)
        return;
    m_initializeCalled = true;
    if (!m_source.isValid() || m_source.isRelative()) {
        const QString text = QStringLiteral("Adresse vidéo invalide : « %1 »").arg(m_source.toString());
        QMetaObject::invokeMethod(
            this, [this, text] { fail(text, false); }, Qt::QueuedConnection);
        return;
    }
    m_openTimer.start(timeLimit);
    // Opened from the event loop, so that even an immediate refusal reaches a listener connected
    // after this call.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!m_state.hasError())
                m_player->setSource(m_source);
        },
        Qt::QueuedConnection);
}

void QtVideoPlayer::play()
{
    if (!m_state.hasError())
        m_player->play();
}

void QtVideoPlayer::pause()
{
    if (!m_state.hasError())
        m_player->pause();
}

void QtVideoPlayer::seekTo(qint64 positionMs)
{
    if (!m_state.hasError())
        m_player->setPosition(positionMs);
}

void QtVideoPlayer::onMediaStatus(int status)
{
    qCDebug(lcVideo) << m_source.toString() << "status" << QMediaPlayer::MediaStatus(status) << "duration"
                     << m_player->duration();
    const bool waiting = status == QMediaPlayer::BufferingMedia || status == QMediaPlayer::StalledMedia;
    if (status == QMediaPlayer::LoadedMedia && !m_state.initialized) {
        // Loaded means the pipeline prerolled: the duration is known by now (0 for a live stream,
        // which has none), and so is the picture size unless the media has no video.
        m_openTimer.stop();
        update([&](VideoPlayerState &s) {
            s.initialized = true;
            s.buffering = false;
            s.durationMs = qMax<qint64>(m_player->duration(), 0);
            if (s.aspectRatio == 0.0)
                s.aspectRatio = ratioOf(m_player->metaData().value(QMediaMetaData::Resolution).toSize());
        });
        return;
    }
    if (status == QMediaPlayer::InvalidMedia) {
        const QString text = m_player->errorString();
        fail(playerErrorText(PlayerErrorKind::Format, text), false, text);
        return;
    }
    update([&](VideoPlayerState &s) { s.buffering = waiting; });
}

void QtVideoPlayer::onFrame(const QVideoFrame &frame)
{
    // The sink is handed an empty frame when the pipeline stops; the picture keeps the last real one.
    if (!frame.isValid())
        return;
    m_frame = frame;
    const double ratio = ratioOf(frame.size());
    if (ratio > 0.0)
        update([&](VideoPlayerState &s) { s.aspectRatio = ratio; });
    emit frameChanged();
}

void QtVideoPlayer::fail(const QString &description, bool timedOut, const QString &engineDetail)
{
    // The first error is the one reported; GStreamer often follows it with consequences of it.
    if (m_state.hasError())
        return;
    // Without the address's user name and password: a stream address may carry them.
    // The engine's own words stay in the log; the coach reads the French description.
    const QString source = m_source.toDisplayString(QUrl::RemoveUserInfo);
    if (engineDetail.isEmpty())
        qDebug().noquote() << "Lecteur vidéo" << source << ":" << description;
    else
        qDebug().noquote() << "Lecteur vidéo" << source << ":" << description << "(" + engineDetail + ")";
    m_openTimer.stop();
    m_player->disconnect(this);
    m_sink->disconnect(this);
    update([&](VideoPlayerState &s) {
        s.errorDescription = description;
        s.timedOut = timedOut;
        s.playing = false;
        s.buffering = false;
    });
    // Release the pipeline (and a connection still waiting for an answer) once out of Qt's
    // signal handler.
    QMetaObject::invokeMethod(
        m_player, [player = m_player] { player->setSource(QUrl()); }, Qt::QueuedConnection);
}

std::unique_ptr<VideoPlayer> QtVideoPlayerFactory::createForFile(const QString &path)
{
    return std::make_unique<QtVideoPlayer>(QUrl::fromLocalFile(path));
}

std::unique_ptr<VideoPlayer> QtVideoPlayerFactory::createForUrl(const QString &url)
{
    return std::make_unique<QtVideoPlayer>(QUrl(url.trimmed()));
}

} // namespace velorix
