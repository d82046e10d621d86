// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A scripted microphone and speakers.

#include "core/ports/audio_ports.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace velorix::testing {

// A microphone and speakers that write small files and record what was asked of them.
class FakeAudio final : public AudioDevices {
public:
    class Recorder final : public AudioRecorder {
    public:
        explicit Recorder(FakeAudio &audio) : m_audio(audio) {}
        bool requestPermission() override { return m_audio.permission; }
        bool start(const QString &path) override
        {
            m_audio.calls << QStringLiteral("record:") + path;
            // As a real one does, the file is begun before the first sound is heard (or not).
            QFile file(path);
            m_writeFailed = !file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) ||
                            file.write(m_audio.startWorks ? "m4a" : "hdr") != 3;
            if (!m_audio.startWorks || m_writeFailed)
                return false;
            m_path = path;
            return true;
        }
        bool writeFailed() const override { return m_writeFailed; }
        // As a real one does, the end of the file is written at the stop; none when it could not
        // be (a full disk).
        std::optional<QString> stop() override
        {
            m_audio.calls << QStringLiteral("stop");
            QFile file(m_path);
            const QByteArray end(8192, 'e'); // the index after the sound, as long as a real one's
            m_writeFailed = !file.open(QIODevice::Append | QIODevice::Unbuffered) || file.write(end) != end.size();
            if (m_writeFailed)
                return std::nullopt;
            return m_path;
        }

    private:
        FakeAudio &m_audio;
        QString m_path;
        bool m_writeFailed = false;
    };
    class Player final : public AudioPlayer {
    public:
        explicit Player(FakeAudio &audio) : m_audio(audio) {}
        void play(const QString &path) override { m_audio.calls << QStringLiteral("play:") + path; }
        void stop() override { m_audio.calls << QStringLiteral("stopPlaying"); }

    private:
        FakeAudio &m_audio;
    };

    bool hasMicrophone() const override { return microphone; }
    std::unique_ptr<AudioRecorder> createRecorder() override { return std::make_unique<Recorder>(*this); }
    std::unique_ptr<AudioPlayer> createPlayer() override { return std::make_unique<Player>(*this); }

    bool microphone = true;
    bool permission = true;
    bool startWorks = true;
    QStringList calls;
};

} // namespace velorix::testing
