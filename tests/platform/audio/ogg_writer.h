#pragma once

#include <filesystem>

namespace audio_test {

// Writes a mono Ogg Vorbis file of `seconds` of a sine at `hz` with peak `gain`, sampled at `rate`.
void WriteOggTone(const std::filesystem::path& path, int rate, double seconds, double hz, float gain);

}  // namespace audio_test
