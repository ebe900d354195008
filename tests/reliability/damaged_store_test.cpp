// The game's answer to a damaged store: it starts, says in one line what it did, keeps the damaged file aside
// where it moved it, and plays from the defaults or from what could be read. A readable store is never lost.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "data/settings_keys.h"
#include "game_process.h"
#include "platform/store/settings_store.h"
#include "store_files.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;
using namespace reliability_test;

namespace {

// Where the damage leaves the player's progress.
enum class Outcome {
    Kept,        // the store is read as saved
    MovedAside,  // the file is moved aside unchanged and the game starts from the defaults
    InMemory,    // the saved values are read (or the defaults, when the file cannot be) and changes live in memory
};

struct Damage {
    const char* name;
    std::function<void(const fs::path& data, const fs::path& scratch)> apply;
    Outcome outcome;
    std::string line;  // a pattern of the one line the store logs; empty: no line
    std::optional<std::uint64_t> fileSizeLimit = std::nullopt;
    bool withoutRoot = false;
};

fs::path Db(const fs::path& data) { return data / engine::SettingsStore::kFileName; }

void Cut(const fs::path& data, std::size_t size) { fs::resize_file(Db(data), size); }

void Overwrite(const fs::path& data, std::size_t at, std::size_t size, unsigned seed) {
    std::string bytes = ReadBytes(Db(data));
    bytes.replace(at, size, Noise(size, seed));
    WriteBytes(Db(data), bytes);
}

// Puts another database's journal beside the store, as a restored backup or a copied folder may.
void StaleJournal(const fs::path& data, const fs::path& scratch, const char* sql, const char* suffix) {
    const fs::path foreign = ForeignDatabase(scratch, sql, true);
    fs::path from = foreign;
    from += suffix;
    fs::path to = Db(data);
    to += suffix;
    ASSERT_TRUE(fs::exists(from)) << "no " << suffix << " was left";
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
}

std::string Lines(const std::string& output, const std::string& fragment) {
    std::string found;
    std::size_t start = 0;
    while (start < output.size()) {
        std::size_t end = output.find('\n', start);
        if (end == std::string::npos) end = output.size();
        const std::string line = output.substr(start, end - start);
        if (line.find(fragment) != std::string::npos) found += line + "\n";
        start = end + 1;
    }
    return found;
}

int FirstLevelLoaded(const fs::path& events) {
    static const std::regex loaded("\"event\":\"level_loaded\",\"level\":([0-9]+)");
    std::smatch match;
    const std::string text = ReadBytes(events);
    return std::regex_search(text, match, loaded) ? std::stoi(match[1]) : -1;
}

TEST(DamagedStore, TheGameStartsSaysWhatItDidAndKeepsWhatCanBeRead) {
    const std::vector<Damage> damages = {
        {"cut inside the header", [](auto& d, auto&) { Cut(d, 50); }, Outcome::MovedAside, "was moved to"},
        {"cut to its first page", [](auto& d, auto&) { Cut(d, 4096); }, Outcome::MovedAside, "was moved to"},
        {"cut in half", [](auto& d, auto&) { Cut(d, fs::file_size(Db(d)) / 2); }, Outcome::MovedAside, "was moved to"},
        {"cut inside its last page", [](auto& d, auto&) { Cut(d, fs::file_size(Db(d)) - 1000); }, Outcome::MovedAside,
         "was moved to"},
        {"noise in the header", [](auto& d, auto&) { Overwrite(d, 16, 84, 1); }, Outcome::MovedAside, "was moved to"},
        {"noise over a page", [](auto& d, auto&) { Overwrite(d, 2 * 4096, 4096, 2); }, Outcome::MovedAside,
         "was moved to"},
        {"a stale journal of another database",
         [](auto& d, auto& s) {
             StaleJournal(d, s,
                          "CREATE TABLE t(x); INSERT INTO t VALUES(randomblob(30000)); BEGIN; "
                          "UPDATE t SET x = randomblob(30000);",
                          "-journal");
         },
         Outcome::Kept, ""},
        {"a folder in the file's place",
         [](auto& d, auto&) {
             fs::remove(Db(d));
             fs::create_directory(Db(d));
         },
         Outcome::MovedAside, "was moved to"},
        {"a read-only file",
         [](auto& d, auto&) {
             fs::permissions(d, fs::perms::all);
             fs::permissions(Db(d), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
         },
         Outcome::InMemory, "can only be read", std::nullopt, true},
        // The journal is checked against the file: a journal that makes it unreadable is set aside instead.
        {"a write-ahead journal of another program's database",
         [](auto& d, auto& s) {
             StaleJournal(d, s, "PRAGMA journal_mode=WAL; CREATE TABLE t(x); INSERT INTO t VALUES(randomblob(30000));",
                          "-wal");
         },
         Outcome::Kept, "the journal was moved to"},
        {"a full disk (no file may grow past 4 KiB)", [](auto&, auto&) {}, Outcome::InMemory, "can only be read", 4096},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        testing_support::TempFolder folder;
        const fs::path data = folder.path() / "data";
        const fs::path scratch = folder.path() / "scratch";
        SaveProgress(data);
        damage.apply(data, scratch);
        const std::string damaged = fs::is_regular_file(Db(data)) ? ReadBytes(Db(data)) : "";
        fs::permissions(folder.path(), fs::perms::all);

        GameProcess game;
        const fs::path events = folder.path() / "events.jsonl";
        game.args = {"--headless", "--frames", "5", "--data-dir", data.string(), "--events", events.string()};
        game.fileSizeLimit = damage.fileSizeLimit;
        game.withoutRoot = damage.withoutRoot;
        const GameProcess::Result run = game.Run();
        EXPECT_EQ(run.exitCode, 0) << "signal " << run.signal << "\n" << run.output;
        EXPECT_THAT(run.output, testing::HasSubstr("ran 5 frames headless")) << run.output;
        const std::string storeLines = Lines(run.output, "settings store:");
        if (damage.line.empty()) {
            EXPECT_EQ(storeLines, "") << run.output;
        } else {
            // One line says what was done at the start (a read-only store says at the end what it could not save).
            EXPECT_THAT(storeLines.substr(0, storeLines.find('\n') + 1),
                        testing::MatchesRegex("[^\n]*" + damage.line + "[^\n]*\n"))
                << run.output;
            if (damage.outcome != Outcome::InMemory) {
                EXPECT_EQ(std::count(storeLines.begin(), storeLines.end(), '\n'), 1) << storeLines;
            }
        }
        const int level = FirstLevelLoaded(events);
        switch (damage.outcome) {
            case Outcome::Kept: {
                EXPECT_EQ(level, 4) << run.output;
                engine::SettingsStore store(data);
                EXPECT_EQ(SettingsKeys::TotalMoney.Read(store), 123);
                EXPECT_EQ(SettingsKeys::Sound.Read(store), 0);
                EXPECT_EQ(store.GetInt("ArrowMark_yard_1"), 2);
                EXPECT_TRUE(MovedAside(data).empty());
                break;
            }
            case Outcome::MovedAside: {
                EXPECT_EQ(level, 1) << run.output;
                const auto moved = MovedAside(data);
                ASSERT_EQ(moved.size(), 1u) << run.output;
                if (!damaged.empty()) {
                    EXPECT_TRUE(ReadBytes(moved[0]) == damaged) << "the damaged file was changed";
                }
                EXPECT_THAT(run.output, testing::HasSubstr(moved[0].filename().string()));
                break;
            }
            case Outcome::InMemory:
                EXPECT_THAT(level, testing::AnyOf(1, 4)) << run.output;
                EXPECT_TRUE(MovedAside(data).empty());
                if (!damaged.empty()) {
                    EXPECT_TRUE(ReadBytes(Db(data)) == damaged) << "the file was changed";
                }
                break;
        }
    }
}

}  // namespace
