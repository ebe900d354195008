#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The key-value store of integers, floats and texts that survives restarts of the game.
//
// Backed by one SQLite file in a folder: every write is committed before the call returns (write-ahead
// journal), so a process killed at any instant loses at most the write under way. Reads come from a copy in
// memory, loaded from the file at open; writes go to both. Faults never throw: a corrupt or unreadable file is
// moved aside and the store starts empty; a write the disk refuses is logged, kept in memory and retried with the
// next write. What stands at its paths is looked at before anything is opened: a pipe or device in the file's
// place is left alone (the store lives in memory), and a folder in the journal's waits until it is gone. Main
// thread only.
class SettingsStore {
public:
    static constexpr std::string_view kFileName = "settings.db";

    // A store that lives in memory only (nothing is kept after the run).
    SettingsStore();
    // Opens "<folder>/settings.db", making the folder and the file when missing. When that fails the store
    // lives in memory, with a log line saying why.
    explicit SettingsStore(const std::filesystem::path& folder);
    // Closing tries once more to save what the disk refused, and says what is lost when that fails too.
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // A key that is absent, or holds a value of another type, reads as `defaultValue`.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    // Each write replaces the key's value, whatever its type was, and is visible to reads at once.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Folds the journal into the database file and syncs it (for when the app goes to the background).
    void Flush();

    // Whether a database file backs the store (false: memory only), perhaps one it can only read for now.
    bool persistent() const { return db_ != nullptr || !waitingFor_.empty(); }
    // The path whose state keeps the store from writing its file (its journal is a folder, say), until it is
    // usable; empty when nothing does.
    const std::filesystem::path& waitingFor() const { return waitingFor_; }
    // The database file, empty for a store in memory.
    const std::filesystem::path& path() const { return path_; }
    // Keys whose latest value has not reached the file yet (the disk refused it).
    std::size_t unsavedCount() const { return unsaved_.size() + (wipeUnsaved_ ? 1 : 0); }

private:
    using Value = std::variant<std::int64_t, double, std::string>;
    enum class OpenResult { Ok, Unusable, Failed };  // Unusable: damaged or someone else's, to be moved aside
    enum class Access { ReadWrite, ReadOnly };

    OpenResult OpenFile(Access access, std::string& why);
    OpenResult LoadAll(bool readOnly, std::string& why);
    // After the file with its journal proved unusable (`why`): whether the file alone is a store, its journal
    // being another database's or damaged. The journal is then moved aside and the file loaded (Ok); otherwise
    // the journal stays and the answer is Unusable.
    OpenResult LoadWithoutJournal(const std::string& why);
    // Keeps the store from writing while `companion` (the journal or its index) cannot be used, loading the file
    // as it stands when it exists.
    void WaitFor(const std::filesystem::path& companion, const std::string& why, bool fileExists);
    // Once the path waited for is usable, opens the file for writing, keeping the values in memory; false while
    // the store must still wait or cannot write at all. True when nothing is waited for.
    bool Reconnect();
    void Close();
    void Put(std::string_view key, Value value);
    // Brings the file in line with the memory copy for `key` (written or deleted).
    bool WriteKey(std::string_view key);
    // Writes `key` and every earlier unsaved key; logs the first failure of a streak.
    void Save(std::string_view key);
    // Writes every unsaved key in one transaction; logs when that works again after a failure.
    void RetryUnsaved();
    bool SaveUnsaved();
    void ReportWriteFailure(std::string_view what);
    const Value* Find(std::string_view key) const;

    std::filesystem::path path_;
    std::filesystem::path waitingFor_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    sqlite3_stmt* removeAll_ = nullptr;
    std::map<std::string, Value, std::less<>> values_;
    std::set<std::string, std::less<>> unsaved_;
    bool wipeUnsaved_ = false;
    bool failing_ = false;
};

}  // namespace engine
