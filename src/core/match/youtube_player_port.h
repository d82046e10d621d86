// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace velorix {

// An embedded YouTube player, where the platform has one. Its questions answer later, in
// seconds (0 while unknown), or with nothing when the question failed.
class YoutubePlayer : public QObject {
    Q_OBJECT
public:
    using Answer = std::function<void(std::optional<double>)>;

    ~YoutubePlayer() override = default;

    // Loads the video of this 11-character id; it then loads and starts by itself.
    virtual void loadVideo(const QString &videoId) = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void seekTo(double seconds) = 0;
    virtual void currentTime(Answer answer) = 0;
    virtual void duration(Answer answer) = 0;
    virtual void exitFullScreen() = 0;

signals:
    // The embedded page entered or left full screen.
    void fullScreenChanged();

protected:
    explicit YoutubePlayer(QObject *parent = nullptr) : QObject(parent) {}
};

class YoutubePlayerFactory {
public:
    virtual ~YoutubePlayerFactory() = default;
    virtual std::unique_ptr<YoutubePlayer> create() = 0;
};

} // namespace velorix
