/*
 * Reads the whole file into memory, lets stb_vorbis decode it to 16-bit samples in one go, and
 * passes those to ToMixFormat for the mixer's rate and layout.
 */
#include "platform/audio/ogg_loader.h"

#include <SDL.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <vector>

#include "platform/audio/mix_format.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace engine {

std::shared_ptr<const SampleBuffer> LoadOgg(const std::filesystem::path& path, std::string& why) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = "cannot open the file";
        return nullptr;
    }
    const std::vector<unsigned char> file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The decoder takes the length as an int.
    if (file.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        why = "the file is too large";
        return nullptr;
    }
    int channels = 0;
    int rate = 0;
    short* decoded = nullptr;
    const int frames = stb_vorbis_decode_memory(file.data(), static_cast<int>(file.size()), &channels, &rate, &decoded);
    if (frames < 0 || !decoded || channels <= 0 || rate <= 0) {
        std::free(decoded);
        why = "not an Ogg Vorbis file, or a broken one";
        return nullptr;
    }
    // The decoder counts frames per channel, so one second of stereo at 44100 Hz is 44100 x 2 x 2
    // = 176400 bytes. Zero frames pass on to ToMixFormat, which refuses them with a reason.
    const std::size_t bytes = static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels) * sizeof(short);
    auto samples = ToMixFormat(AUDIO_S16SYS, channels, rate, decoded, bytes, why);
    // The decoder allocated this with malloc; the converted clip is a separate copy.
    std::free(decoded);
    return samples;
}

}  // namespace engine
