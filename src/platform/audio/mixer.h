#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/audio/sample_buffer.h"

namespace engine {

// Adds the playing voices into one stereo stream. The sound device calls Mix from its own thread; every other
// change happens on the main thread while the device is locked (AudioSystem does both), so Mix neither allocates
// nor touches a shared pointer's count. Without a device, tests call Mix directly to hear what a device would.
class Mixer {
public:
    struct Voice {
        std::shared_ptr<const SampleBuffer> clip;
        std::size_t position = 0;  // next frame of the clip to play
        float volume = 1.0f;
        bool loop = false;
        bool playing = false;
    };

    // Voices are addressed by index; growing the table keeps the voices there.
    void Resize(std::size_t voices) { voices_.resize(voices); }
    std::size_t size() const { return voices_.size(); }
    Voice& voice(std::size_t index) { return voices_[index]; }
    const Voice& voice(std::size_t index) const { return voices_[index]; }

    // Overwrites `frames` stereo frames of `out` (2 x frames floats) with the sum of the playing voices, each scaled
    // by its volume, clamped to -1..1. A voice at volume 0 adds nothing but moves on as if heard. A voice that
    // reaches its clip's end stops, or starts over when it loops.
    void Mix(float* out, std::size_t frames);

private:
    std::vector<Voice> voices_;
};

}  // namespace engine
