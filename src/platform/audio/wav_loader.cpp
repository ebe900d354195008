#include "platform/audio/wav_loader.h"

#include <SDL.h>

#include <cstring>

namespace engine {

std::shared_ptr<const SampleBuffer> LoadWav(const std::filesystem::path& path, std::string& why) {
    SDL_AudioSpec format{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.string().c_str(), &format, &data, &length)) {
        why = SDL_GetError();
        return nullptr;
    }
    SDL_AudioCVT cvt{};
    if (SDL_BuildAudioCVT(&cvt, format.format, format.channels, format.freq, AUDIO_F32SYS, kMixChannels, kMixRate) <
        0) {
        why = SDL_GetError();
        SDL_FreeWAV(data);
        return nullptr;
    }
    auto buffer = std::make_shared<SampleBuffer>();
    // The conversion works in place in a buffer large enough for its widest step.
    std::vector<Uint8> work(static_cast<std::size_t>(length) * static_cast<std::size_t>(cvt.len_mult));
    std::memcpy(work.data(), data, length);
    SDL_FreeWAV(data);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        why = SDL_GetError();
        return nullptr;
    }
    const std::size_t bytes = cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : length;
    const std::size_t frames = bytes / (sizeof(float) * kMixChannels);
    if (frames == 0) {
        why = "the file holds no sound";
        return nullptr;
    }
    buffer->samples.resize(frames * kMixChannels);
    std::memcpy(buffer->samples.data(), work.data(), frames * kMixChannels * sizeof(float));
    return buffer;
}

}  // namespace engine
