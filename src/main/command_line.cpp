#include "main/command_line.h"

#include <algorithm>
#include <charconv>

namespace {

bool ParseCount(const std::string& text, std::int64_t& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && out >= 0;
}

}  // namespace

CommandLineResult ParseCommandLine(const std::vector<std::string>& args) {
    CommandLineResult result;
    CommandLine& o = result.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            if (i + 1 >= args.size()) {
                result.error = "--frames needs a number of frames";
                return result;
            }
            if (!ParseCount(args[++i], o.frames)) {
                result.error = "--frames needs a whole number of frames, not '" + args[i] + "'";
                return result;
            }
        } else if (a == "--data-dir") {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                result.error = "--data-dir needs a folder";
                return result;
            }
            if (args[i + 1].rfind("--", 0) == 0) {
                result.error = "--data-dir needs a folder, not the option '" + args[i + 1] + "'";
                return result;
            }
            o.dataDir = args[++i];
        } else if (a == "--demo") {
            if (i + 1 >= args.size()) {
                result.error = "--demo needs the name of a demo (render or ui)";
                return result;
            }
            o.demo = args[++i];
            const auto& names = DemoNames();
            if (std::find(names.begin(), names.end(), o.demo) == names.end()) {
                result.error = "there is no demo '" + o.demo + "' (try render or ui)";
                return result;
            }
        } else if (a == "--input") {
            if (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1].rfind("--", 0) == 0) {
                result.error = "--input needs an input script file";
                return result;
            }
            o.inputScript = args[++i];
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--dev") {
            o.dev = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else {
            result.error = "unknown option '" + a + "'";
            return result;
        }
    }
    if (o.frames >= 0 && !o.headless) result.error = "--frames is only for --headless runs";
    if (!o.inputScript.empty() && !o.headless) result.error = "--input is only for --headless runs";
    if (o.fullscreen && o.headless) result.error = "--fullscreen is only for runs in a window, not --headless";
    return result;
}

const std::vector<std::string>& DemoNames() {
    static const std::vector<std::string> names{"render", "ui"};
    return names;
}

std::string UsageText() {
    return "usage: dartblink [--headless [--frames N] [--input FILE] | --fullscreen] [--data-dir DIR] [--demo NAME]\n"
           "                 [--dev] [--help]\n"
           "  (no option)     open the portrait game window; the mouse acts as the finger\n"
           "  --headless      run the game loop without a window, audio or GPU, with fixed 1/60 s frames\n"
           "  --frames N      stop a headless run after N frames\n"
           "  --input FILE    feed a headless run the taps, drags and keys of a JSON input script\n"
           "  --fullscreen    open the game window over the whole screen\n"
           "  --data-dir DIR  keep the saved settings (settings.db) and the analytics log in DIR instead of the\n"
           "                  per-user folder\n"
           "  --demo NAME     show a demo scene instead of the game: render (shapes, light and shadow, particles,\n"
           "                  a line and a trail) or ui (a canvas, a button, the joystick and blending cameras)\n"
           "  --dev           add the developer tools: D wipes the saved settings, middle click saves a\n"
           "                  screenshot, space freezes time and A resumes it\n"
           "  --help          show this text\n";
}
