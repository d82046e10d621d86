#pragma once

#include <QString>
#include <optional>

namespace velorix {

// The match video as the match state sees it: open a source, ask the position, pause.
class VideoPort {
public:
    virtual ~VideoPort() = default;
    virtual void openStream(const QString &url) = 0;
    virtual void openLocalFile(const QString &path) = 0;
    virtual std::optional<qint64> currentPositionMs() const = 0;
    virtual bool isSeekable() const = 0;
    virtual void pause() = 0;
};

// No video attached: every question answers "nothing".
class NoVideo final : public VideoPort {
public:
    void openStream(const QString &) override {}
    void openLocalFile(const QString &) override {}
    std::optional<qint64> currentPositionMs() const override { return std::nullopt; }
    bool isSeekable() const override { return false; }
    void pause() override {}
};

} // namespace velorix
