/*
 * Lets SDL parse and decode the WAV file, then has ToMixFormat convert the result.
 */
#include "platform/audio/wav_loader.h"

#include <SDL.h>

#include "platform/audio/mix_format.h"

namespace engine {

std::shared_ptr<const SampleBuffer> LoadWav(const std::filesystem::path& path, std::string& why) {
    SDL_AudioSpec format{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.string().c_str(), &format, &data, &length)) {
        why = SDL_GetError();
        return nullptr;
    }
    auto samples = ToMixFormat(format.format, format.channels, format.freq, data, length, why);
    // SDL owns this buffer's allocation, and it is released whether or not the conversion worked.
    SDL_FreeWAV(data);
    return samples;
}

}  // namespace engine
