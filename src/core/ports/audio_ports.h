// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <optional>

namespace velorix {

// Records one voice note into a file: AAC-LC, 128 kbit/s, 44 100 Hz, 2 channels, without
// automatic gain, echo cancellation or noise suppression. Released when destroyed.
class AudioRecorder {
public:
    virtual ~AudioRecorder() = default;
    // Whether the microphone may be used; refused: recording does not start.
    virtual bool requestPermission() = 0;
    // Starts recording into `path` and returns once sound is being written (events may be
    // processed meanwhile); false when it could not start.
    virtual bool start(const QString &path) = 0;
    // Stops the recording; the finished file's path, or none when it failed.
    virtual std::optional<QString> stop() = 0;
    // The latest start or recording failed because its file could not be written (a full
    // disk), not because of the microphone.
    virtual bool writeFailed() const { return false; }
};

// Plays one voice note at a time. Released when destroyed.
class AudioPlayer : public QObject {
    Q_OBJECT
public:
    ~AudioPlayer() override = default;
    // Returns once playback has started (or failed: a file gone plays nothing).
    virtual void play(const QString &path) = 0;
    // Returns once playback has stopped.
    virtual void stop() = 0;

signals:
    // Playback reached the end of the file.
    void finished();

protected:
    explicit AudioPlayer(QObject *parent = nullptr) : QObject(parent) {}
};

// The machine's microphone and speakers.
class AudioDevices {
public:
    virtual ~AudioDevices() = default;
    // At least one audio input exists; without one, nothing can be recorded.
    virtual bool hasMicrophone() const = 0;
    virtual std::unique_ptr<AudioRecorder> createRecorder() = 0;
    virtual std::unique_ptr<AudioPlayer> createPlayer() = 0;
};

} // namespace velorix
