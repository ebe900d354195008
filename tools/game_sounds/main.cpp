// Renders the game's synthesised sounds to 16-bit WAV files for listening, and prints their levels.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "data/sound/game_sound_recipes.h"
#include "platform/audio/clip_levels.h"

namespace {

// WAV numbers are little-endian, so the low byte goes first whatever the host's byte order: 0x1234
// is written as 34 12.
void Put16(std::ofstream& out, std::uint16_t v) { out.put(static_cast<char>(v & 0xff)).put(static_cast<char>(v >> 8)); }
void Put32(std::ofstream& out, std::uint32_t v) {
    Put16(out, static_cast<std::uint16_t>(v & 0xffff));
    Put16(out, static_cast<std::uint16_t>(v >> 16));
}

// A stereo 16-bit PCM WAV file of the clip. False when it cannot be written.
bool WriteWav(const std::filesystem::path& path, const engine::SampleBuffer& clip) {
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    // `samples` holds the values of both channels, so two bytes each gives the whole data size:
    // 100 stereo frames are 200 samples, or 400 bytes.
    const auto bytes = static_cast<std::uint32_t>(clip.samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own eight leading bytes: 4 for "WAVE", 24 for the format chunk
    // and 8 for the data chunk's header make 36.
    Put32(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, engine::kMixChannels);
    Put32(out, engine::kMixRate);
    // Bytes per second, followed by bytes per frame; both must agree with the 16 bits per sample
    // written below.
    Put32(out, engine::kMixRate * engine::kMixChannels * 2);
    Put16(out, engine::kMixChannels * 2);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, bytes);
    for (float v : clip.samples) {
        // Clamping comes first because a louder sample would not fit 16 bits and would wrap. Full
        // scale gives 32767 or -32767, and 0.5 gives 16384.
        const long s = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
        Put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(s)));
    }
    return static_cast<bool>(out);
}

// Zero has no finite logarithm, so silence prints as -120. A level of 0.5 gives about -6.
double Decibels(float level) { return level > 0.0f ? 20.0 * std::log10(level) : -120.0; }

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2 || (argc == 2 && (std::string(argv[1]) == "-h" || std::string(argv[1]) == "--help"))) {
        std::printf(
            "usage: game_sounds [FOLDER]\nPrints the levels of the game's sounds; with FOLDER, also writes "
            "each as FOLDER/NAME.wav.\n");
        return argc > 2 ? 2 : 0;
    }
    // An empty folder means that only the table is printed.
    const std::filesystem::path folder = argc == 2 ? argv[1] : "";
    if (!folder.empty()) {
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error) {
            std::fprintf(stderr, "game_sounds: cannot make '%s': %s\n", folder.string().c_str(),
                         error.message().c_str());
            return 2;
        }
    }
    std::printf("%-12s %7s %9s %9s %8s %8s %10s\n", "sound", "seconds", "peak dB", "rms dB", "edge", "mids",
                "crossing");
    for (const GameSoundRecipe& recipe : GameSoundRecipes()) {
        const auto clip = recipe.Render();
        const auto m = engine::ClipLevels::Of(*clip);
        // The name is printed by its length, so it need not end in a null character.
        std::printf("%-12.*s %7.3f %9.1f %9.1f %8.4f %8.2f %8.0f Hz\n", static_cast<int>(recipe.name.size()),
                    recipe.name.data(), clip->seconds(), Decibels(m.peak), Decibels(m.rms), m.edge, m.midShare,
                    m.crossingHz);
        // The first failed write ends the run, after that sound's row has been printed.
        if (!folder.empty() && !WriteWav(folder / (std::string(recipe.name) + ".wav"), *clip)) {
            std::fprintf(stderr, "game_sounds: cannot write into '%s'\n", folder.string().c_str());
            return 2;
        }
    }
    return 0;
}
