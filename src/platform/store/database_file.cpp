#include "platform/store/database_file.h"

#include <chrono>
#include <ctime>
#include <string>

namespace engine {

namespace {

std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
    return text;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, const std::string& suffix) {
    std::filesystem::path out = file;
    out += suffix;
    return out;
}

}  // namespace

std::filesystem::path MoveDatabaseAside(const std::filesystem::path& file, std::error_code& error) {
    namespace fs = std::filesystem;
    error.clear();
    const std::string base = ".corrupt-" + UtcStamp();
    fs::path aside = WithSuffix(file, base);
    for (int n = 2; fs::exists(aside, error) || fs::exists(WithSuffix(aside, "-wal"), error); ++n) {
        if (error) return {};
        aside = WithSuffix(file, base + "-" + std::to_string(n));
    }
    if (error) return {};

    // The journal moves first: left behind, it would be replayed into the fresh database made next.
    const fs::path wal = WithSuffix(file, "-wal");
    const fs::path walAside = WithSuffix(aside, "-wal");
    const bool hasWal = fs::exists(wal, error);
    if (error) return {};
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
    std::error_code ignored;
    fs::remove(WithSuffix(file, "-shm"), ignored);
    return aside;
}

}  // namespace engine
