/*
 * Turns the argument list into an options record or an error text, in one walk whose index is
 * moved on past each value taken. A bad option or value ends the walk at once, while conflicts
 * between options are checked after it, so their order on the command line does not matter.
 * Parsing only fills the result. Options read before an error stay set in it, so the error text
 * has to be looked at first.
 */
#include "main/command_line.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace {

// The whole text must be a number: `from_chars` stops at the first character it cannot use, so
// "12x" leaves `ptr` short of `end` and fails. Empty text, a leading space or "+", and values too
// large for 64 bits fail too. "-5" parses and is then refused by the sign check; 0 passes, so
// callers that need at least 1 check that themselves.
bool ParseCount(const std::string& text, std::int64_t& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && out >= 0;
}

// For an unsigned type `from_chars` takes no minus sign, so "-1" is refused instead of wrapping
// round to a huge seed. 18446744073709551615 is the largest value that fits; one more is out of
// range.
bool ParseSeed(const std::string& text, std::uint64_t& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

// Searching backwards from position 0 can match only at the very start. "-h" and a lone "-" do not
// count as options here, so both can be taken as values.
bool IsOption(const std::string& text) { return text.rfind("--", 0) == 0; }

// The value after option `i`: false, with the error set, when there is none or it is another option.
bool TakeValue(const std::vector<std::string>& args, std::size_t& i, const char* what, std::string& value,
               std::string& error) {
    // An empty argument counts as a missing value. On failure `i` stays on the option, whose name
    // begins the message.
    if (i + 1 >= args.size() || args[i + 1].empty()) {
        error = args[i] + " needs " + what;
        return false;
    }
    if (IsOption(args[i + 1])) {
        error = args[i] + " needs " + what + ", not the option '" + args[i + 1] + "'";
        return false;
    }
    // Moves the caller's index onto the value, so that the loop's own `++i` then goes on to the
    // next argument.
    value = args[++i];
    return true;
}

}  // namespace

// A repeated option overwrites its earlier value, except that files after `--check-levels` add up.
CommandLineResult ParseCommandLine(const std::vector<std::string>& args) {
    CommandLineResult result;
    CommandLine& o = result.options;
    std::string& error = result.error;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            if (i + 1 >= args.size()) {
                error = "--frames needs a number of frames";
                return result;
            }
            // The next argument is taken even if it is an option: "--frames --dev" is reported as
            // a bad number, with "--dev" quoted. After the `++i`, `args[i]` in the message is the
            // value, while `a` still refers to the option.
            if (!ParseCount(args[++i], o.frames)) {
                error = "--frames needs a whole number of frames, not '" + args[i] + "'";
                return result;
            }
        } else if (a == "--data-dir") {
            if (!TakeValue(args, i, "a folder", o.dataDir, error)) return result;
        } else if (a == "--demo") {
            if (i + 1 >= args.size()) {
                error = "--demo needs the name of a demo (render or ui)";
                return result;
            }
            o.demo = args[++i];
            const auto& names = DemoNames();
            // `find` compares whole names, so an empty name or an option standing in the value's
            // place is refused here as an unknown demo.
            if (std::find(names.begin(), names.end(), o.demo) == names.end()) {
                error = "there is no demo '" + o.demo + "' (try render or ui)";
                return result;
            }
        } else if (a == "--input") {
            if (i + 1 >= args.size() || args[i + 1].empty() || IsOption(args[i + 1])) {
                error = "--input needs an input script file";
                return result;
            }
            o.inputScript = args[++i];
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--dev") {
            o.dev = true;
        } else if (a == "--level") {
            std::string text;
            if (!TakeValue(args, i, "a level number", text, error)) return result;
            std::int64_t n = 0;
            // ParseCount works in 64 bits and lets 0 through, so the range is checked before the
            // cast to `int`. With a 32-bit `int`, 2147483647 is accepted and 2147483648 is refused
            // instead of being cut down.
            if (!ParseCount(text, n) || n < 1 || n > std::numeric_limits<int>::max()) {
                error = "--level needs a level number of 1 or more, not '" + text + "'";
                return result;
            }
            o.level = static_cast<int>(n);
        } else if (a == "--level-file") {
            if (!TakeValue(args, i, "a level file", o.levelFile, error)) return result;
        } else if (a == "--levels") {
            if (!TakeValue(args, i, "a folder of level files", o.levelsDir, error)) return result;
        } else if (a == "--check-levels") {
            // Takes zero or more files, up to the next argument that starts with "--". In
            // "--check-levels a b --dev" the files are a and b, and the walk goes on at "--dev".
            // With no files the list stays empty, which the usage text describes as checking the
            // level list.
            o.checkLevels = true;
            while (i + 1 < args.size() && !IsOption(args[i + 1])) o.checkFiles.push_back(args[++i]);
        } else if (a == "--events") {
            if (i + 1 < args.size() && args[i + 1] == "-") {
                o.eventsFile = args[++i];
            } else if (!TakeValue(args, i, "a file (or - for standard output)", o.eventsFile, error)) {
                return result;
            }
        } else if (a == "--seed") {
            std::string text;
            if (!TakeValue(args, i, "a number", text, error)) return result;
            if (!ParseSeed(text, o.seed)) {
                error = "--seed needs a whole number from 0 to 18446744073709551615, not '" + text + "'";
                return result;
            }
            // Tells a seed of 0 that was asked for from no seed given.
            o.hasSeed = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--until-level") {
            std::string text;
            if (!TakeValue(args, i, "a level number", text, error)) return result;
            std::int64_t n = 0;
            if (!ParseCount(text, n) || n < 1 || n > std::numeric_limits<int>::max()) {
                error = "--until-level needs a level number of 1 or more, not '" + text + "'";
                return result;
            }
            o.untilLevel = static_cast<int>(n);
        } else if (a == "--stats") {
            o.stats = true;
        } else if (a == "--help" || a == "-h") {
            // Does not end the walk: a bad option after `--help` still gives an error.
            o.help = true;
        } else {
            error = "unknown option '" + a + "'";
            return result;
        }
    }
    // ParseCount never lets a negative number through, so 0 or more counts as given, and "--frames
    // 0" without `--headless` is refused too. These checks do not return early: when several fail,
    // the last message replaces the others. "--frames 5 --demo ui --level 2" reports the demo
    // conflict, not the frames one.
    if (o.frames >= 0 && !o.headless) error = "--frames is only for --headless runs";
    if (!o.inputScript.empty() && !o.headless) error = "--input is only for --headless runs";
    if (o.fullscreen && o.headless) error = "--fullscreen is only for runs in a window, not --headless";
    if (!o.levelFile.empty() && !o.levelsDir.empty())
        error = "--level-file and --levels name two level lists; give one";
    // `--level` accepts nothing below 1, so a level above 0 means that the option was given.
    if (!o.demo.empty() && (o.level > 0 || !o.levelFile.empty() || !o.levelsDir.empty()))
        error = "--demo shows a demo scene, which plays no levels";
    if (!o.demo.empty() && (o.autoplay || o.untilLevel > 0))
        error = "--demo shows a demo scene, which no bot plays and which has no levels to reach";
    return result;
}

const std::vector<std::string>& DemoNames() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The names are also written out by hand in the `--demo` messages and the usage text,
    // which have to change along with this list.
    static const std::vector<std::string> names{"render", "ui"};
    return names;
}

// Written by hand, not derived from the parser: an option added to ParseCommandLine shows up here
// only if its line is added too.
std::string UsageText() {
    return "usage: dartblink [--headless [--frames N] [--input FILE] | --fullscreen] [--level N]\n"
           "                 [--level-file FILE | --levels DIR] [--events FILE] [--seed N] [--stats]\n"
           "                 [--autoplay] [--until-level N] [--data-dir DIR] [--demo NAME] [--dev] [--help]\n"
           "       dartblink --check-levels [FILE...]\n"
           "  (no option)         open the portrait game window and play; the mouse acts as the finger\n"
           "  --headless          run the game without a window, audio or GPU, with fixed 1/60 s frames\n"
           "  --frames N          stop a headless run after N frames (default 600, or the input script's end)\n"
           "  --input FILE        feed a headless run the taps, drags and keys of a JSON input script\n"
           "  --fullscreen        open the game window over the whole screen\n"
           "  --level N           start at level N instead of the stored one (the store changes only on advance)\n"
           "  --level-file FILE   play this one level file (for level authors and tests)\n"
           "  --levels DIR        read the level list from DIR instead of the shipped assets/levels\n"
           "  --check-levels      check level files (default: the level list) and exit: 0 valid, 2 otherwise\n"
           "  --events FILE       write the event log (JSON lines) to FILE; - writes it to standard output\n"
           "  --seed N            seed the game's random source (headless runs use 1 unless told)\n"
           "  --autoplay          a bot plays through the same pointer input as a finger (stick, lift, taps, buttons)\n"
           "  --until-level N     end once level N or a later one is loaded (start level counts); 3 if frames run out\n"
           "  --stats             print frames, median, p99 and max milliseconds of the frames' own work at exit\n"
           "  --data-dir DIR      keep the saved settings and analytics log in DIR instead of the per-user folder\n"
           "  --demo NAME         show a demo scene instead of the game: render (shapes, light) or ui (widgets)\n"
           "  --dev               add the developer tools (D wipes settings, middle click screenshots, space/A time)\n"
           "  --help              show this text\n";
}
