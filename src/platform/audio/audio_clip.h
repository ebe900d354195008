#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/audio/sample_buffer.h"
#include "platform/core/object.h"

namespace engine {

// A named sound asset, shared by every source that plays it. Owned by the AudioSystem; sources keep a handle.
// A clip either holds its samples from the start, or knows its length and makes its samples the first time they
// are asked for (a synthesised sound that nobody may hear in this run costs nothing until then).
class AudioClip final : public Object {
public:
    using Render = std::function<std::shared_ptr<const SampleBuffer>()>;

    AudioClip(std::string name, std::shared_ptr<const SampleBuffer> samples)
        : name_(std::move(name)), samples_(std::move(samples)), frames_(samples_ ? samples_->frames() : 0) {}
    // A clip of `frames` frames whose samples `render` makes on first use (on the main thread). A render that
    // answers another length is cut or padded with silence to `frames`, so the length read before stays true.
    AudioClip(std::string name, std::size_t frames, Render render)
        : name_(std::move(name)), frames_(frames), render_(std::move(render)) {}

    const std::string& name() const { return name_; }
    // Seconds of sound.
    double length() const { return static_cast<double>(frames_) / kMixRate; }
    std::size_t frames() const { return frames_; }
    // The samples, made now if they are made on first use.
    const std::shared_ptr<const SampleBuffer>& samples() const;
    // Whether the samples exist yet.
    bool rendered() const { return samples_ != nullptr || frames_ == 0; }

private:
    std::string name_;
    mutable std::shared_ptr<const SampleBuffer> samples_;
    std::size_t frames_ = 0;
    mutable Render render_;
};

}  // namespace engine
