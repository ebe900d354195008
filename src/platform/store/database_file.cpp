#include "platform/store/database_file.h"

#include <chrono>
#include <ctime>
#include <string>

namespace engine {

namespace {

namespace fs = std::filesystem;

std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
    return text;
}

fs::path WithSuffix(const fs::path& file, const std::string& suffix) {
    fs::path out = file;
    out += suffix;
    return out;
}

// Whether anything, even a dangling link, has the name; `error` is set when that cannot be told.
bool Taken(const fs::path& path, std::error_code& error) {
    const fs::file_status status = fs::symlink_status(path, error);
    if (status.type() == fs::file_type::not_found) {
        error.clear();
        return false;
    }
    return !error;
}

// A journal or index file of the database (or a link to one); a folder or anything else there is not the
// database's and is left alone.
bool CompanionFile(const fs::path& path) {
    std::error_code error;
    const fs::file_type type = fs::symlink_status(path, error).type();
    return !error && (type == fs::file_type::regular || type == fs::file_type::symlink);
}

}  // namespace

fs::path MoveDatabaseAside(const fs::path& file, std::error_code& error) {
    error.clear();
    const std::string base = ".corrupt-" + UtcStamp();
    fs::path aside = WithSuffix(file, base);
    for (int n = 2;; ++n) {
        bool taken = Taken(aside, error);
        if (!error && !taken) taken = Taken(WithSuffix(aside, "-wal"), error);
        if (error) return {};
        if (!taken) break;
        aside = WithSuffix(file, base + "-" + std::to_string(n));
    }

    // The journal moves first: left behind, it would be replayed into the fresh database made next.
    const fs::path wal = WithSuffix(file, "-wal");
    const fs::path walAside = WithSuffix(aside, "-wal");
    const bool hasWal = CompanionFile(wal);
    if (hasWal) {
        fs::rename(wal, walAside, error);
        if (error) return {};
    }
    fs::rename(file, aside, error);
    if (error) {
        std::error_code ignored;
        if (hasWal) fs::rename(walAside, wal, ignored);
        return {};
    }
    const fs::path shm = WithSuffix(file, "-shm");
    std::error_code ignored;
    if (CompanionFile(shm)) fs::remove(shm, ignored);
    return aside;
}

fs::path MoveJournalAside(const fs::path& file, std::error_code& error) {
    error.clear();
    const fs::path wal = WithSuffix(file, "-wal");
    const std::string base = "-wal.stale-" + UtcStamp();
    fs::path aside = WithSuffix(file, base);
    for (int n = 2;; ++n) {
        const bool taken = Taken(aside, error);
        if (error) return {};
        if (!taken) break;
        aside = WithSuffix(file, base + "-" + std::to_string(n));
    }
    fs::rename(wal, aside, error);
    if (error) return {};
    const fs::path shm = WithSuffix(file, "-shm");
    std::error_code ignored;
    if (CompanionFile(shm)) fs::remove(shm, ignored);
    return aside;
}

}  // namespace engine
