/*
 * Makes and inspects the files that store tests work on: raw bytes, repeatable noise, a filled
 * settings store and a database written by plain SQLite. The store and the database are both left
 * closed to this process, one by leaving its scope and the other by the end of a child process. A
 * test can then damage the files, open the store again and look for what was moved aside.
 */
#include "store_files.h"

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <random>

#include "data/settings_keys.h"
#include "platform/store/settings_store.h"

namespace fs = std::filesystem;

namespace reliability_test {

std::string ReadBytes(const fs::path& file) {
    // A file that cannot be opened reads as an empty string, not as an error.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Noise(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    // Keeps the low eight bits of each 32-bit number, so any byte value can occur, zero included.
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
}

void SaveProgress(const fs::path& folder) {
    engine::SettingsStore store(folder);
    SettingsKeys::LevelNum.Write(store, 4);
    SettingsKeys::TotalMoney.Write(store, 123);
    SettingsKeys::Sound.Write(store, 0);
    SettingsKeys::Vibrator.Write(store, 0);
    store.SetInt("ArrowMark_yard_1", 2);
    // Enough other keys for the table to span several pages.
    for (int i = 0; i < 200; ++i) store.SetString("Filler" + std::to_string(i), std::string(60, 'a' + i % 26));
}

fs::path ForeignDatabase(const fs::path& folder, const char* sql, bool keepJournal) {
    fs::create_directories(folder);
    const fs::path file = folder / "foreign.db";
    // A child makes the change and dies before its journal is folded in or removed, as a killed program would.
    const pid_t pid = fork();
    if (pid == 0) {
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        // A normal close would tidy up the journal, so it is skipped when the journal must stay.
        if (!keepJournal) sqlite3_close(db);
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return file;
}

std::vector<fs::path> MovedAside(const fs::path& folder) {
    std::vector<fs::path> out;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        // rfind from position 0 matches only at the start of the name.
        if (name.rfind("settings.db.corrupt-", 0) == 0 && name.find("-wal") == std::string::npos)
            out.push_back(entry.path());
    }
    return out;
}

}  // namespace reliability_test
