/*
 * Makes a clip's samples on first request and keeps them for later calls.
 */
#include "platform/audio/audio_clip.h"

#include <algorithm>

namespace engine {

const std::shared_ptr<const SampleBuffer>& AudioClip::samples() const {
    if (samples_ || !render_) return samples_;
    std::shared_ptr<const SampleBuffer> made = render_();
    // Dropped once used, so it runs at most once and frees what it captured.
    render_ = nullptr;
    if (made && made->frames() == frames_) {
        samples_ = std::move(made);
        return samples_;
    }
    auto fitted = std::make_shared<SampleBuffer>();
    fitted->samples.assign(frames_ * kMixChannels, 0.0f);
    if (made) {
        // An 80-frame render for a 100-frame clip ends in 20 silent frames.
        const std::size_t n = std::min(made->samples.size(), fitted->samples.size());
        std::copy_n(made->samples.begin(), n, fitted->samples.begin());
    }
    samples_ = std::move(fitted);
    return samples_;
}

}  // namespace engine
