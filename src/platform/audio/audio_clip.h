#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/audio/sample_buffer.h"
#include "platform/core/object.h"

namespace engine {

// A named sound asset, shared by every source that plays it. Owned by the AudioSystem; sources keep a handle.
class AudioClip final : public Object {
public:
    AudioClip(std::string name, std::shared_ptr<const SampleBuffer> samples)
        : name_(std::move(name)), samples_(std::move(samples)) {}

    const std::string& name() const { return name_; }
    // Seconds of sound.
    double length() const { return samples_ ? samples_->seconds() : 0.0; }
    std::size_t frames() const { return samples_ ? samples_->frames() : 0; }
    const std::shared_ptr<const SampleBuffer>& samples() const { return samples_; }

private:
    std::string name_;
    std::shared_ptr<const SampleBuffer> samples_;
};

}  // namespace engine
