#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/sample_buffer.h"

namespace engine {

// Converts `bytes` of interleaved samples in an SDL audio format (AUDIO_S16SYS, AUDIO_F32SYS, ...) with `channels`
// channels at `rate` Hz to the mixer's format. Null, with `why` set, when SDL cannot convert it or nothing is left.
std::shared_ptr<const SampleBuffer> ToMixFormat(std::uint16_t format, int channels, int rate, const void* data,
                                                std::size_t bytes, std::string& why);

}  // namespace engine
