/*
 * Sums the playing voices into one block: the output starts as silence, each voice adds its runs
 * of samples, and clamping waits until all are in, so the order of voices does not cut anything
 * off early.
 */
#include "platform/audio/mixer.h"

#include <algorithm>

namespace engine {

namespace {

// Adds `count` frames of the voice to `out` and moves the voice on; answers the frames used.
std::size_t AddRun(Mixer::Voice& v, const SampleBuffer& clip, float* out, std::size_t count) {
    // Needs a position no further than the clip's end, or the unsigned subtraction wraps; Mix sees
    // to that before each run.
    const std::size_t left = clip.frames() - v.position;
    const std::size_t n = std::min(count, left);
    if (v.volume > 0.0f) {
        const float* in = clip.samples.data() + v.position * kMixChannels;
        for (std::size_t i = 0; i < n * kMixChannels; ++i) out[i] += in[i] * v.volume;
    }
    v.position += n;
    return n;
}

}  // namespace

void Mixer::Mix(float* out, std::size_t frames) {
    std::fill(out, out + frames * kMixChannels, 0.0f);
    for (Voice& v : voices_) {
        if (!v.playing) continue;
        const SampleBuffer* clip = v.clip.get();
        // An empty looping clip would never move the loop below on.
        if (!clip || clip->frames() == 0) {
            v.playing = false;
            continue;
        }
        std::size_t done = 0;
        while (done < frames && v.playing) {
            if (v.position >= clip->frames()) {
                if (!v.loop) {
                    v.playing = false;
                    v.position = 0;
                    break;
                }
                v.position = 0;
            }
            // A looping clip of 300 frames fills a block of 512 with runs of 300 and 212.
            done += AddRun(v, *clip, out + done * kMixChannels, frames - done);
        }
        // A clip that ends exactly with the block leaves the loop above still marked as playing,
        // so it is stopped here and not one block later.
        if (v.playing && !v.loop && v.position >= clip->frames()) {
            v.playing = false;
            v.position = 0;
        }
    }
    for (std::size_t i = 0; i < frames * kMixChannels; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace engine
