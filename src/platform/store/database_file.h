#pragma once

#include <filesystem>
#include <system_error>

namespace engine {

// Moves a damaged database file out of the way, keeping it for a person to inspect: "<file>.corrupt-<UTC time>"
// (with "-2", "-3", ... when that name is taken). Its write-ahead journal goes along as "<new name>-wal", so the
// moved copy opens with everything it held; the shared-memory index is only removed. A folder or anything else
// but a file under either name is not the database's and is left alone. Answers the new path, or an empty path
// with `error` set when the file could not be moved (the file is then left where it was).
std::filesystem::path MoveDatabaseAside(const std::filesystem::path& file, std::error_code& error);

// Moves the write-ahead journal of a database that cannot be read with it to "<file>-wal.stale-<UTC time>" (with
// "-2", ... when taken) and removes the shared-memory index, so that the file opens as it stands. Answers the new
// path, or an empty path with `error` set.
std::filesystem::path MoveJournalAside(const std::filesystem::path& file, std::error_code& error);

}  // namespace engine
