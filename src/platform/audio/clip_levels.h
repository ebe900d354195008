#pragma once

#include "platform/audio/sample_buffer.h"

namespace engine {

// What one clip measures, on its left channel: for checking that sounds are levelled alike, do not clip and do
// not click, and sit where a small speaker plays.
struct ClipLevels {
    float peak = 0.0f;        // the loudest sample, 0..1 (1 is full scale)
    float rms = 0.0f;         // root mean square over the whole clip
    float edge = 0.0f;        // the louder of the first and the last sample: a click when well above 0
    float midShare = 0.0f;    // the share of the energy between about 300 Hz and 5 kHz
    float crossingHz = 0.0f;  // zero crossings per second / 2: a rough pitch, or brightness for noise

    static ClipLevels Of(const SampleBuffer& clip);
};

}  // namespace engine
