/*
 * Turns decoded samples of whatever format, channel count and rate into the mixer's own through
 * SDL's converter. The input is copied into a work buffer, converted there and copied out again,
 * so the caller keeps ownership of its data and may free it afterwards.
 */
#include "platform/audio/mix_format.h"

#include <SDL.h>

#include <cstring>
#include <limits>
#include <vector>

namespace engine {

std::shared_ptr<const SampleBuffer> ToMixFormat(std::uint16_t format, int channels, int rate, const void* data,
                                                std::size_t bytes, std::string& why) {
    // A file of headers and no samples (an empty recording) leaves nothing to convert.
    if (bytes == 0) {
        why = "the file holds no sound";
        return nullptr;
    }
    // SDL counts the length in an int, so the cast below must fit.
    if (bytes > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        why = "the sound is too long";
        return nullptr;
    }
    SDL_AudioCVT cvt{};
    if (SDL_BuildAudioCVT(&cvt, format, static_cast<Uint8>(channels), rate, AUDIO_F32SYS, kMixChannels, kMixRate) < 0) {
        why = SDL_GetError();
        return nullptr;
    }
    // The conversion works in place in a buffer large enough for its widest step.
    std::vector<Uint8> work(bytes * static_cast<std::size_t>(cvt.len_mult));
    std::memcpy(work.data(), data, bytes);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(bytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        why = SDL_GetError();
        return nullptr;
    }
    // SDL fills in len_cvt only when it converts; otherwise the input length stands.
    const std::size_t converted = cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : bytes;
    // A frame takes 8 bytes (two 4-byte floats), and a partial one at the end is dropped: 8004
    // bytes give 1000 frames.
    const std::size_t frames = converted / (sizeof(float) * kMixChannels);
    if (frames == 0) {
        why = "the file holds no sound";
        return nullptr;
    }
    auto buffer = std::make_shared<SampleBuffer>();
    buffer->samples.resize(frames * kMixChannels);
    std::memcpy(buffer->samples.data(), work.data(), frames * kMixChannels * sizeof(float));
    return buffer;
}

}  // namespace engine
