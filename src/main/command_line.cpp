#include "main/command_line.h"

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
    return result;
}

std::string UsageText() {
    return "usage: dartblink [--headless [--frames N]] [--data-dir DIR] [--dev] [--help]\n"
           "  (no option)     open the portrait game window; the mouse acts as the finger\n"
           "  --headless      run the game loop without a window, audio or GPU, with fixed 1/60 s frames\n"
           "  --frames N      stop a headless run after N frames\n"
           "  --data-dir DIR  keep the saved settings (settings.db) in DIR instead of the per-user folder\n"
           "  --dev           add the developer tools (the D key wipes the saved settings)\n"
           "  --help          show this text\n";
}
