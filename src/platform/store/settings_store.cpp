#include "platform/store/settings_store.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>
#include <system_error>

#include "platform/core/debug.h"
#include "platform/store/database_file.h"

namespace engine {

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";
constexpr const char* kSelectAll = "SELECT key, value FROM settings";
constexpr const char* kUpsert =
    "INSERT INTO settings(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr const char* kDelete = "DELETE FROM settings WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM settings";
constexpr int kBusyTimeoutMs = 250;

// A file that is not a database, or a damaged one.
bool IsDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

// Why the system would not open a file that is there: for good (no access, not a file), so it is as good as
// damaged; or for the moment (no file handle or memory to spare), so it is left where it is.
bool RefusedForGood(int systemError) { return systemError == EACCES || systemError == EPERM || systemError == EISDIR; }

std::string Quote(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

// SQLite's reports may span lines ("*** in database main ***\nPage 3: ..."); a log line may not.
std::string OneLine(std::string text) {
    for (std::size_t at; (at = text.find('\n')) != std::string::npos;) text.replace(at, 1, ": ");
    return text;
}

// What stands at a path, looked at before anything opens it: opening a pipe or a device could block or change it.
struct PathCheck {
    enum class State { Missing, File, Folder, Other, Unreachable };
    State state;
    std::string what;  // "a folder", "a named pipe", ...; for Unreachable, why it cannot be looked at
};

PathCheck Look(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    using State = PathCheck::State;
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    switch (status.type()) {
        case fs::file_type::not_found:
            return {State::Missing, {}};
        case fs::file_type::regular:
            return {State::File, {}};
        case fs::file_type::directory:
            return {State::Folder, "a folder"};
        case fs::file_type::fifo:
            return {State::Other, "a named pipe"};
        case fs::file_type::socket:
            return {State::Other, "a socket"};
        case fs::file_type::block:
        case fs::file_type::character:
            return {State::Other, "a device"};
        default:
            break;
    }
    if (error) return {State::Unreachable, error.message()};
    return {State::Other, "not a regular file"};
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, const char* suffix) {
    std::filesystem::path out = file;
    out += suffix;
    return out;
}

// The journal or the shared-memory index beside the file when either is something the store cannot use (a
// folder, a pipe, a path that cannot be looked at); empty when both are usable. `why` names it and says what is
// wrong with it.
std::filesystem::path BlockedCompanion(const std::filesystem::path& file, std::string& why) {
    const std::pair<const char*, const char*> companions[] = {{"-wal", "the journal"}, {"-shm", "the journal index"}};
    for (const auto& [suffix, role] : companions) {
        const std::filesystem::path companion = WithSuffix(file, suffix);
        const PathCheck check = Look(companion);
        if (check.state == PathCheck::State::Missing || check.state == PathCheck::State::File) continue;
        why = std::string(role) + " " + Quote(companion) + " of " + Quote(file) +
              (check.state == PathCheck::State::Unreachable
                   ? " cannot be looked at (" + check.what + ")"
                   : " is " + check.what + ", not a file, and not the store's to remove");
        return companion;
    }
    return {};
}

// A path as the file part of an SQLite URI: the characters that URIs give a meaning are escaped.
std::string UriPath(const std::filesystem::path& path) {
    std::string out;
    for (const char c : path.string()) {
        if (c == '%' || c == '?' || c == '#') {
            static constexpr char kHex[] = "0123456789abcdef";
            out += '%';
            out += kHex[(static_cast<unsigned char>(c) >> 4) & 0xf];
            out += kHex[static_cast<unsigned char>(c) & 0xf];
        } else {
            out += c;
        }
    }
    return out;
}

// Runs a statement that yields no rows we need.
int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

class Statement {
public:
    Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    int prepared() const { return rc_; }
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_;
};

void BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    // The text outlives the step; SQLite need not copy it.
    sqlite3_bind_text64(stmt, index, text.empty() ? "" : text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// Steps a write statement once and readies it for the next use.
int StepOnce(sqlite3_stmt* stmt) {
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc;
}

}  // namespace

SettingsStore::SettingsStore() = default;

SettingsStore::SettingsStore(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    using State = PathCheck::State;
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        Debug::LogError("settings store: cannot make the data folder " + Quote(folder) + " (" + error.message() +
                        "); settings live in memory for this run");
        return;
    }
    path_ = folder / kFileName;

    const PathCheck found = Look(path_);
    if (found.state == State::Unreachable || found.state == State::Other) {
        Debug::LogError("settings store: " +
                        (found.state == State::Unreachable
                             ? "cannot look at " + Quote(path_) + " (" + found.what + ")"
                             : Quote(path_) + " is " + found.what + ", not a database file, and is left alone") +
                        "; settings live in memory for this run");
        path_.clear();
        return;
    }
    std::string why;
    if (const fs::path companion = BlockedCompanion(path_, why); !companion.empty()) {
        WaitFor(companion, why, found.state == State::File);
        return;
    }

    OpenResult result = OpenFile(Access::ReadWrite, why);
    if (result == OpenResult::Unusable) result = LoadWithoutJournal(why);
    if (result == OpenResult::Unusable) {
        Close();
        const fs::path aside = MoveDatabaseAside(path_, error);
        if (aside.empty()) {
            Debug::LogError("settings store: " + Quote(path_) + " cannot be read (" + why + ") nor moved aside (" +
                            error.message() + "); settings live in memory for this run");
            path_.clear();
            return;
        }
        Debug::LogError("settings store: " + Quote(path_) + " cannot be read (" + why + "); it was moved to " +
                        Quote(aside) + " and the game starts from the defaults");
        result = OpenFile(Access::ReadWrite, why);
    }
    if (result == OpenResult::Failed && Look(path_).state == State::File) {
        // Perhaps only writing is refused (a read-only folder or disk): the saved values can still be loaded.
        Close();
        std::string ignored;
        if (OpenFile(Access::ReadOnly, ignored) == OpenResult::Ok) result = OpenResult::Ok;
    }
    if (result != OpenResult::Ok) {
        Close();
        // A file that could not be made says little more than that it is missing; the folder says why.
        if (Look(path_).state == State::Missing && access(folder.c_str(), W_OK | X_OK) != 0) {
            const int cause = errno;
            why = "the data folder " + Quote(folder) + " cannot be written: " + std::strerror(cause);
        }
        Debug::LogError("settings store: cannot open " + Quote(path_) + " (" + why +
                        "); settings live in memory for this run");
        path_.clear();
        return;
    }
    if (sqlite3_db_readonly(db_, "main") == 1) {
        failing_ = true;  // said once here, not again at each write
        Debug::LogError("settings store: " + Quote(path_) + " can only be read" +
                        (why.empty() ? "" : " (" + why + ")") +
                        "; the saved settings are loaded and changes live in memory for this run");
    }
}

SettingsStore::OpenResult SettingsStore::LoadWithoutJournal(const std::string& why) {
    namespace fs = std::filesystem;
    const fs::path journal = WithSuffix(path_, "-wal");
    if (Look(journal).state != PathCheck::State::File) return OpenResult::Unusable;
    Close();
    std::error_code error;
    const fs::path aside = MoveJournalAside(path_, error);
    if (aside.empty()) return OpenResult::Unusable;
    std::string fileWhy;
    if (OpenFile(Access::ReadWrite, fileWhy) == OpenResult::Ok) {
        Debug::LogError("settings store: " + Quote(path_) + " cannot be read with the journal beside it (" + why +
                        "); the journal was moved to " + Quote(aside) +
                        " and the settings saved in the file itself are loaded");
        return OpenResult::Ok;
    }
    // The file is damaged too: its journal goes back, to be moved aside with it.
    Close();
    fs::rename(aside, journal, error);
    return OpenResult::Unusable;
}

void SettingsStore::WaitFor(const std::filesystem::path& companion, const std::string& why, bool fileExists) {
    waitingFor_ = companion;
    failing_ = true;  // said once here, not again at each write
    // Taken as it stands, the file needs neither journal nor index; it is opened for writing once both are usable.
    std::string readWhy;
    const bool loaded = fileExists && OpenFile(Access::ReadOnly, readWhy) == OpenResult::Ok;
    if (!loaded) Close();
    std::string what =
        !fileExists ? "settings are kept in memory"
        : loaded    ? "the saved settings are loaded and changes are kept in memory"
                    : "the saved settings cannot be read without it (" + readWhy + ") and settings are kept in memory";
    Debug::LogError("settings store: " + why + "; " + what + " until it is gone, and saved then");
}

bool SettingsStore::Reconnect() {
    if (waitingFor_.empty()) return true;
    std::string why;
    if (!BlockedCompanion(path_, why).empty()) return false;
    // What is in memory is what counts: the loaded values and the changes since, which are saved next.
    auto kept = std::move(values_);
    Close();
    const OpenResult result = OpenFile(Access::ReadWrite, why);
    values_ = std::move(kept);
    waitingFor_.clear();
    if (result == OpenResult::Ok && sqlite3_db_readonly(db_, "main") == 0) {
        failing_ = false;
        return true;
    }
    Close();
    Debug::LogError("settings store: cannot open " + Quote(path_) + " for writing (" +
                    (result == OpenResult::Ok ? std::string("it can only be read") : why) +
                    "); changes live in memory for this run");
    path_.clear();
    return false;
}

SettingsStore::~SettingsStore() {
    // Values the disk refused get a last try before the file is closed; what still fails is lost with the run.
    if ((db_ || !waitingFor_.empty()) && unsavedCount() > 0) {
        if (Reconnect()) RetryUnsaved();
        if (unsavedCount() > 0)
            Debug::LogError("settings store: " + std::to_string(unsavedCount()) + " change(s) could not be saved to " +
                            Quote(path_) + " and are lost with this run");
    }
    Close();
}

SettingsStore::OpenResult SettingsStore::OpenFile(Access access, std::string& why) {
    values_.clear();
    const bool readOnly = access == Access::ReadOnly;
    const bool existed = Look(path_).state != PathCheck::State::Missing;
    // Read-only, the file is taken as it stands: no lock, no journal index, which a read-only folder cannot hold.
    const std::string name = readOnly ? "file:" + UriPath(path_) + "?immutable=1" : path_.string();
    const int flags = readOnly ? SQLITE_OPEN_READONLY | SQLITE_OPEN_URI : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    int rc = sqlite3_open_v2(name.c_str(), &db_, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        const int systemError = db_ ? sqlite3_system_errno(db_) : 0;
        if (systemError != 0) why += std::string(" (") + std::strerror(systemError) + ")";
        const bool refused = (rc & 0xff) == SQLITE_CANTOPEN && RefusedForGood(systemError);
        return !readOnly && existed && refused ? OpenResult::Unusable : OpenResult::Failed;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // Until the file is known to be ours, closing must not fold the journal into it: a journal of another
    // database would overwrite a readable store.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // Only a damage found with full access counts: the read-only try comes after a failure of its own.
    const auto fail = [&](int code) {
        why = sqlite3_errmsg(db_);
        return IsDamage(code) && !readOnly ? OpenResult::Unusable : OpenResult::Failed;
    };
    {
        Statement check(db_, "PRAGMA quick_check");
        if (check.prepared() != SQLITE_OK) return fail(check.prepared());
        rc = sqlite3_step(check.get());
        if (rc != SQLITE_ROW) return fail(rc);
        const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
        if (!verdict || std::string_view(verdict) != "ok") {
            why = verdict ? OneLine(verdict) : "integrity check failed";
            return readOnly ? OpenResult::Failed : OpenResult::Unusable;
        }
    }
    if (!readOnly) {
        // A database with tables but none of ours is another program's: it is not ours to change.
        Statement schema(db_,
                         "SELECT count(*), count(CASE WHEN type = 'table' AND name = 'settings' THEN 1 END) "
                         "FROM sqlite_master");
        if (schema.prepared() != SQLITE_OK) return fail(schema.prepared());
        rc = sqlite3_step(schema.get());
        if (rc != SQLITE_ROW) return fail(rc);
        if (sqlite3_column_int64(schema.get(), 0) > 0 && sqlite3_column_int64(schema.get(), 1) == 0) {
            why = "it is another program's database, with no settings table";
            return OpenResult::Unusable;
        }
        rc = Exec(db_, kCreateTable);
        if (rc != SQLITE_OK) return fail(rc);
    }
    // A table of another shape (someone else's file) makes these fail: the file is not ours to change.
    const std::pair<const char*, sqlite3_stmt**> statements[] = {
        {kUpsert, &upsert_}, {kDelete, &remove_}, {kDeleteAll, &removeAll_}};
    for (auto [sql, stmt] : statements) {
        rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
        if (rc != SQLITE_OK) {
            why = sqlite3_errmsg(db_);
            return readOnly ? OpenResult::Failed : OpenResult::Unusable;
        }
    }
    // Write-ahead journal: a commit appends to the journal, so a process killed at any instant leaves the file
    // whole, with every commit that returned. NORMAL syncs the disk at checkpoints rather than at each commit:
    // that keeps a write far under a millisecond, and loses nothing when the process dies; only a power cut of
    // the whole device may roll back the last few commits, never corrupt the file. The journal mode is changed
    // only now that the file is known to be ours.
    if (!readOnly) {
        rc = Exec(db_, "PRAGMA journal_mode=WAL");
        // A read-only file keeps its journal mode; it is reported as read-only once open.
        if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_READONLY) return fail(rc);
        rc = Exec(db_, "PRAGMA synchronous=NORMAL");
        if (rc != SQLITE_OK) return fail(rc);
    }
    const OpenResult loaded = LoadAll(readOnly, why);
    if (loaded == OpenResult::Ok) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return loaded;
}

SettingsStore::OpenResult SettingsStore::LoadAll(bool readOnly, std::string& why) {
    Statement select(db_, kSelectAll);
    if (select.prepared() != SQLITE_OK) {
        why = sqlite3_errmsg(db_);
        return readOnly ? OpenResult::Failed : OpenResult::Unusable;
    }
    sqlite3_stmt* s = select.get();
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        if (sqlite3_column_type(s, 0) != SQLITE_TEXT) continue;
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)),
                        static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
        switch (sqlite3_column_type(s, 1)) {
            case SQLITE_INTEGER:
                values_.insert_or_assign(std::move(key), Value(sqlite3_column_int64(s, 1)));
                break;
            case SQLITE_FLOAT:
                values_.insert_or_assign(std::move(key), Value(sqlite3_column_double(s, 1)));
                break;
            case SQLITE_TEXT: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
                values_.insert_or_assign(
                    std::move(key), Value(std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(s, 1)))));
                break;
            }
            default:
                break;  // null or bytes: no value of ours, reads as the default
        }
    }
    if (rc != SQLITE_DONE) {
        why = sqlite3_errmsg(db_);
        return IsDamage(rc) && !readOnly ? OpenResult::Unusable : OpenResult::Failed;
    }
    return OpenResult::Ok;
}

void SettingsStore::Close() {
    for (sqlite3_stmt** stmt : {&upsert_, &remove_, &removeAll_}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

const SettingsStore::Value* SettingsStore::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
    const Value* v = Find(key);
    const auto* i = v ? std::get_if<std::int64_t>(v) : nullptr;
    if (!i || *i < std::numeric_limits<int>::min() || *i > std::numeric_limits<int>::max()) return defaultValue;
    return static_cast<int>(*i);
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
    const Value* v = Find(key);
    const auto* f = v ? std::get_if<double>(v) : nullptr;
    return f ? static_cast<float>(*f) : defaultValue;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const Value* v = Find(key);
    const auto* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : std::string(defaultValue);
}

bool SettingsStore::HasKey(std::string_view key) const { return Find(key) != nullptr; }

void SettingsStore::SetInt(std::string_view key, int value) { Put(key, Value(std::int64_t{value})); }

// A NaN is kept as no value by SQLite: it reads back as the default after a restart.
void SettingsStore::SetFloat(std::string_view key, float value) { Put(key, Value(double{value})); }

void SettingsStore::SetString(std::string_view key, std::string_view value) { Put(key, Value(std::string(value))); }

void SettingsStore::Put(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it == values_.end())
        values_.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
    Save(key);
}

void SettingsStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
    Save(key);
}

void SettingsStore::DeleteAll() {
    values_.clear();
    unsaved_.clear();
    if (!waitingFor_.empty()) {
        wipeUnsaved_ = true;
        if (Reconnect()) RetryUnsaved();
        return;
    }
    if (!db_) return;
    if (StepOnce(removeAll_) == SQLITE_DONE) {
        wipeUnsaved_ = false;
        if (failing_) {
            failing_ = false;
            Debug::Log("settings store: saving to " + Quote(path_) + " works again");
        }
        return;
    }
    wipeUnsaved_ = true;
    ReportWriteFailure("the wipe of every key");
}

bool SettingsStore::WriteKey(std::string_view key) {
    const Value* v = Find(key);
    sqlite3_stmt* stmt = v ? upsert_ : remove_;
    BindText(stmt, 1, key);
    if (v) {
        if (const auto* i = std::get_if<std::int64_t>(v))
            sqlite3_bind_int64(stmt, 2, *i);
        else if (const auto* f = std::get_if<double>(v))
            sqlite3_bind_double(stmt, 2, *f);
        else
            BindText(stmt, 2, std::get<std::string>(*v));
    }
    return StepOnce(stmt) == SQLITE_DONE;
}

void SettingsStore::Save(std::string_view key) {
    if (!waitingFor_.empty()) {
        if (!unsaved_.contains(key)) unsaved_.emplace(key);
        if (Reconnect()) RetryUnsaved();
        return;
    }
    if (!db_) return;
    if (unsaved_.empty() && !wipeUnsaved_) {
        if (WriteKey(key)) return;
        unsaved_.emplace(key);
        ReportWriteFailure("'" + std::string(key) + "'");
        return;
    }
    if (!unsaved_.contains(key)) unsaved_.emplace(key);
    RetryUnsaved();
}

void SettingsStore::RetryUnsaved() {
    if (!SaveUnsaved()) return;
    failing_ = false;
    Debug::Log("settings store: saving to " + Quote(path_) + " works again; the values kept in memory are saved");
}

bool SettingsStore::SaveUnsaved() {
    if (Exec(db_, "BEGIN IMMEDIATE") != SQLITE_OK) return false;
    bool ok = !wipeUnsaved_ || StepOnce(removeAll_) == SQLITE_DONE;
    for (auto it = unsaved_.begin(); ok && it != unsaved_.end(); ++it) ok = WriteKey(*it);
    if (ok && Exec(db_, "COMMIT") == SQLITE_OK) {
        unsaved_.clear();
        wipeUnsaved_ = false;
        return true;
    }
    Exec(db_, "ROLLBACK");
    return false;
}

void SettingsStore::ReportWriteFailure(std::string_view what) {
    if (failing_) return;
    failing_ = true;
    Debug::LogError("settings store: could not save " + std::string(what) + " to " + Quote(path_) + " (" +
                    sqlite3_errmsg(db_) + "); the game goes on with the values in memory and saves them once the " +
                    "disk takes writes again");
}

void SettingsStore::Flush() {
    if (!Reconnect() || !db_) return;
    if (!unsaved_.empty() || wipeUnsaved_) RetryUnsaved();
    sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
}

}  // namespace engine
