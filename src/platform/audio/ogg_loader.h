#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/audio/sample_buffer.h"

namespace engine {

// Reads an Ogg Vorbis file and converts it to the mixer's format. Null, with `why` set, when the file is missing,
// broken or empty. Needs no SDL_Init.
std::shared_ptr<const SampleBuffer> LoadOgg(const std::filesystem::path& path, std::string& why);

}  // namespace engine
