#pragma once

namespace velorix {

// The device camera's recording, as far as the match clock drives it: a recording follows
// the clock's pauses so the file leaves out the time the clock stood still.
class CameraPort {
public:
    virtual ~CameraPort() = default;
    // Each returns false when the camera refused; callers go on regardless.
    virtual bool pauseRecording() = 0;
    virtual bool resumeRecording() = 0;
};

} // namespace velorix
