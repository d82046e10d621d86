#pragma once

#include "core/match/video_port.h"
#include "core/model/match_state.h"

#include <functional>

namespace velorix {

// The match video as the rest of the match sees it: where it stands, pausing it, and the
// notice shown when it cannot be found.
class VideoPart final {
public:
    VideoPart(MatchState &s, VideoPort &video, std::function<void()> changed)
        : m_s(s), m_video(video), m_changed(std::move(changed))
    {
    }

    // The position an event recorded now is tied to; none without a video.
    std::optional<qint64> _currentVideoPositionMs() const { return m_video.currentPositionMs(); }
    void pauseVideo() { m_video.pause(); }
    void dismissVideoWarning()
    {
        m_s.videoWarning.reset();
        m_changed();
    }

private:
    MatchState &m_s;
    VideoPort &m_video;
    std::function<void()> m_changed;
};

} // namespace velorix
