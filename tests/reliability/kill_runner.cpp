// kill_runner: plays the game headless with the bot and kills it with SIGKILL at a random moment, again and
// again on one data folder, checking after each kill that the store opens cleanly and holds at least the level
// and money the run's event log acknowledged.
//
//   kill_runner DARTBLINK FOLDER [--runs N] [--min-ms A] [--max-ms B] [--seed S] [--require-writes]
//
// Prints "kill-test: runs R, lost writes L, unreadable stores U, ..." and exits 0 only when every run was
// killed as planned and L and U are 0 (with --require-writes, also only when some write was acknowledged).
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "acknowledged_progress.h"
#include "data/settings_keys.h"
#include "platform/core/debug.h"
#include "platform/store/settings_store.h"

namespace fs = std::filesystem;

namespace {

struct Options {
    std::string game;
    fs::path folder;
    int runs = 200;
    int minMs = 100;
    int maxMs = 3000;
    unsigned seed = std::random_device{}();
    bool requireWrites = false;
};

bool ParseInt(const char* text, int& out) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != 0 || value < 0 || value > 1000000000) return false;
    out = static_cast<int>(value);
    return true;
}

bool ParseOptions(int argc, char** argv, Options& o) {
    if (argc < 3) return false;
    o.game = argv[1];
    o.folder = argv[2];
    for (int i = 3; i < argc; ++i) {
        const std::string a = argv[i];
        int value = 0;
        if (a == "--require-writes") {
            o.requireWrites = true;
        } else if (i + 1 < argc && ParseInt(argv[i + 1], value) &&
                   (a == "--runs" || a == "--min-ms" || a == "--max-ms" || a == "--seed")) {
            ++i;
            if (a == "--runs") o.runs = value;
            if (a == "--min-ms") o.minMs = value;
            if (a == "--max-ms") o.maxMs = value;
            if (a == "--seed") o.seed = static_cast<unsigned>(value);
        } else {
            return false;
        }
    }
    return o.runs > 0 && o.minMs <= o.maxMs;
}

// Starts the game on the data folder, its output to `output`; answers the child's id, or -1.
pid_t StartGame(const Options& o, const fs::path& data, const fs::path& events, const fs::path& output, int run) {
    const std::string seed = std::to_string(o.seed + static_cast<unsigned>(run));
    std::vector<std::string> args{o.game,        "--headless", "--autoplay",    "--frames", "100000000", "--data-dir",
                                  data.string(), "--events",   events.string(), "--seed",   seed};
    const pid_t pid = fork();
    if (pid != 0) return pid;
    const int fd = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
        dup2(fd, STDOUT_FILENO);
        dup2(fd, STDERR_FILENO);
        close(fd);
    }
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
}

// Whether a damaged store was moved aside in `data` (the game does so at its start).
bool HasMovedAsideStore(const fs::path& data) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(data, error))
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) return true;
    return false;
}

// Opens a copy of the store as the next start would, so the game's own folder keeps the state the kill left.
// Answers false when the store did not open cleanly; `level` and `money` get what it holds.
bool ProbeStore(const fs::path& data, const fs::path& probe, int& level, int& money, std::string& why) {
    std::error_code error;
    fs::remove_all(probe, error);
    fs::create_directories(probe, error);
    for (const auto& entry : fs::directory_iterator(data, error))
        if (entry.is_regular_file()) fs::copy_file(entry.path(), probe / entry.path().filename(), error);
    engine::LogCapture log;
    bool clean = true;
    {
        engine::SettingsStore store(probe);
        level = SettingsKeys::LevelNum.Read(store);
        money = SettingsKeys::TotalMoney.Read(store);
        if (!store.persistent() || !store.waitingFor().empty()) clean = false;
    }
    for (const std::string& line : log.Lines()) {
        clean = false;
        why = line;
    }
    if (HasMovedAsideStore(probe)) clean = false;
    return clean;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!ParseOptions(argc, argv, o)) {
        std::fprintf(stderr,
                     "usage: kill_runner DARTBLINK FOLDER [--runs N] [--min-ms A] [--max-ms B] [--seed S] "
                     "[--require-writes]\n");
        return 2;
    }
    std::error_code error;
    fs::remove_all(o.folder, error);
    const fs::path data = o.folder / "data";
    fs::create_directories(data, error);
    std::mt19937 random(o.seed);
    std::uniform_int_distribution<int> delay(o.minMs, o.maxMs);
    int lost = 0, unreadable = 0, unkilled = 0, acknowledged = 0, highestLevel = 0, highestMoney = 0;
    for (int run = 0; run < o.runs; ++run) {
        const fs::path events = o.folder / "events.jsonl";
        const fs::path output = o.folder / "output.txt";
        const int waitMs = delay(random);
        const pid_t pid = StartGame(o, data, events, output, run);
        if (pid < 0) {
            std::fprintf(stderr, "kill-test: cannot start the game\n");
            return 2;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(waitMs));
        const bool alive = kill(pid, SIGKILL) == 0;
        int status = 0;
        waitpid(pid, &status, 0);
        if (!alive || !WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) {
            // The run ended by itself (a crash or an early exit): keep its output for a person.
            ++unkilled;
            fs::copy_file(output, o.folder / ("unkilled-" + std::to_string(run) + ".txt"),
                          fs::copy_options::overwrite_existing, error);
        }
        const AcknowledgedProgress said = AcknowledgedProgress::Read(events);
        acknowledged += said.lines;
        int level = 0, money = 0;
        std::string why;
        if (!ProbeStore(data, o.folder / "probe", level, money, why) || HasMovedAsideStore(data)) {
            ++unreadable;
            std::fprintf(stderr, "kill-test: run %d: the store did not open cleanly: %s\n", run, why.c_str());
        }
        if ((said.level && level < *said.level) || (said.money && money < *said.money)) {
            ++lost;
            std::fprintf(stderr,
                         "kill-test: run %d (killed after %d ms): stored level %d money %d, acknowledged "
                         "level %d money %d\n",
                         run, waitMs, level, money, said.level.value_or(0), said.money.value_or(0));
        }
        highestLevel = std::max(highestLevel, level);
        highestMoney = std::max(highestMoney, money);
    }
    std::printf(
        "kill-test: runs %d, lost writes %d, unreadable stores %d, runs not ended by the kill %d, "
        "acknowledged writes checked %d, stored level %d, money %d (seed %u)\n",
        o.runs, lost, unreadable, unkilled, acknowledged, highestLevel, highestMoney, o.seed);
    const bool ok = lost == 0 && unreadable == 0 && unkilled == 0 && (!o.requireWrites || acknowledged > 0);
    return ok ? 0 : 1;
}
