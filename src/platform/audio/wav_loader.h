#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/audio/sample_buffer.h"

namespace engine {

// Reads a WAV file (any format SDL reads: PCM 8/16/32-bit, float, IMA/MS ADPCM) and converts it to the mixer's
// format. Null, with `why` set, when the file is missing, broken or empty. Needs no SDL_Init.
std::shared_ptr<const SampleBuffer> LoadWav(const std::filesystem::path& path, std::string& why);

}  // namespace engine
