// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/video/qt_audio.h"

#include <QAudioDevice>
#include <QAudioInput>
#include <QAudioOutput>
#include <QDebug>
#include <QEventLoop>
#include <QFileInfo>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QMediaFormat>
#include <QMediaPlayer>
#include <QMediaRecorder>
#include <QStorageInfo>
#include <QTimer>
#include <QUrl>
#include <functional>

namespace velorix {

namespace {
// How long a recorder may take to hear its first sound, or to finish its file.
constexpr int kRecorderWaitMs = 5000;
// Less room than this where a note is written: a failed write is the full disk's.
constexpr qint64 kRoomForANote = 256 * 1024;
// How long a player may take to start.
constexpr int kPlayerWaitMs = 3000;

// Runs the event loop until `done` holds or `limitMs` passed; whether `done` held.
template <typename Signal, typename Sender>
bool waitFor(Sender *sender, Signal signal, const std::function<bool()> &done, int limitMs)
{
    // Checked first because the signal may already have fired inside the call that started the
    // work; waiting for it then would last until the limit.
    if (done())
        return true;
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    // The signal alone is not enough: it may announce an intermediate change, so the condition is
    // tested at each one. Having the local loop as context drops the connection when this function
    // returns.
    QObject::connect(sender, signal, &loop, [&] {
        if (done())
            loop.quit();
    });
    QObject::connect(sender, &std::remove_pointer_t<Sender>::errorOccurred, &loop, &QEventLoop::quit);
    limit.start(limitMs);
    // Other events, user input included, are handled during this wait, so callers can be
    // re-entered before it returns.
    loop.exec();
    // Asked again because a timeout or an error also ends the loop.
    return done();
}

class QtAudioRecorder final : public AudioRecorder {
public:
    QtAudioRecorder()
    {
        m_session.setAudioInput(&m_input);
        m_session.setRecorder(&m_recorder);
        // AAC-LC in an MPEG-4 audio file; Qt adds no processing (gain, echo, noise) of its own.
        QMediaFormat format(QMediaFormat::Mpeg4Audio);
        format.setAudioCodec(QMediaFormat::AudioCodec::AAC);
        m_recorder.setMediaFormat(format);
        m_recorder.setEncodingMode(QMediaRecorder::ConstantBitRateEncoding);
        m_recorder.setAudioBitRate(128000);
        m_recorder.setAudioSampleRate(44100);
        m_recorder.setAudioChannelCount(2);
        QObject::connect(&m_recorder, &QMediaRecorder::errorOccurred, &m_recorder,
                         [this](QMediaRecorder::Error error, const QString &text) {
                             m_failed = true;
                             // The backend names a full disk only in its text: the room left says it.
                             const QStorageInfo disk(QFileInfo(m_path).absolutePath());
                             m_writeFailed = error == QMediaRecorder::OutOfSpaceError ||
                                             error == QMediaRecorder::LocationNotWritable ||
                                             (disk.isValid() && disk.bytesAvailable() < kRoomForANote);
                             qWarning().noquote() << QStringLiteral("Note vocale : ") + text;
                         });
    }
    ~QtAudioRecorder() override { stop(); }

    bool requestPermission() override { return !QMediaDevices::audioInputs().isEmpty(); }

    bool start(const QString &path) override
    {
        m_path = path;
        m_failed = false;
        m_writeFailed = false;
        m_recorder.setOutputLocation(QUrl::fromLocalFile(path));
        m_recorder.record();
        // The input takes a moment to open: the note is "recording" once sound is being written,
        // so that the coach does not speak into nothing.
        const bool started = waitFor(
            &m_recorder, &QMediaRecorder::durationChanged, [this] { return m_recorder.duration() > 0; },
            kRecorderWaitMs);
        if (!started)
            stopAndWait(); // the begun file is closed before the caller removes it
        return started;
    }

    bool writeFailed() const override { return m_writeFailed; }

    std::optional<QString> stop() override
    {
        if (m_recorder.recorderState() == QMediaRecorder::StoppedState)
            return std::nullopt;
        stopAndWait();
        const QString written = m_recorder.actualLocation().toLocalFile();
        const QString path = written.isEmpty() ? m_path : written;
        // A write that failed (a full disk) leaves a file cut before its end, which does not play.
        if (m_failed || QFileInfo(path).size() <= 0)
            return std::nullopt;
        return path;
    }

private:
    void stopAndWait()
    {
        m_recorder.stop();
        waitFor(
            &m_recorder, &QMediaRecorder::recorderStateChanged,
            [this] { return m_recorder.recorderState() == QMediaRecorder::StoppedState; }, kRecorderWaitMs);
    }

    QMediaCaptureSession m_session;
    QAudioInput m_input;
    QMediaRecorder m_recorder;
    QString m_path;
    bool m_failed = false;
    bool m_writeFailed = false;
};

class QtAudioPlayer final : public AudioPlayer {
public:
    QtAudioPlayer()
    {
        m_player.setAudioOutput(&m_output);
        connect(&m_player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
            // Only reaching the end emits finished(); stop() does not bring about this status.
            if (status == QMediaPlayer::EndOfMedia)
                emit finished();
        });
    }

    void play(const QString &path) override
    {
        m_player.setSource(QUrl::fromLocalFile(path));
        m_player.play();
        // The result is not used: after an error or kPlayerWaitMs the call returns just the same.
        waitFor(
            &m_player, &QMediaPlayer::playbackStateChanged,
            [this] { return m_player.playbackState() == QMediaPlayer::PlayingState; }, kPlayerWaitMs);
    }

    void stop() override { m_player.stop(); }

private:
    QMediaPlayer m_player;
    QAudioOutput m_output;
};
} // namespace

bool QtAudioDevices::hasMicrophone() const
{
    return !QMediaDevices::audioInputs().isEmpty();
}

std::unique_ptr<AudioRecorder> QtAudioDevices::createRecorder()
{
    return std::make_unique<QtAudioRecorder>();
}

std::unique_ptr<AudioPlayer> QtAudioDevices::createPlayer()
{
    return std::make_unique<QtAudioPlayer>();
}

} // namespace velorix
