// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/ports/audio_ports.h"

namespace velorix {

// The machine's audio through Qt Multimedia: QMediaRecorder on the default input for voice
// notes, QMediaPlayer on the default output to hear them.
class QtAudioDevices final : public AudioDevices {
public:
    bool hasMicrophone() const override;
    std::unique_ptr<AudioRecorder> createRecorder() override;
    std::unique_ptr<AudioPlayer> createPlayer() override;
};

} // namespace velorix
