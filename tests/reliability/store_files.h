#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace reliability_test {

std::string ReadBytes(const std::filesystem::path& file);
void WriteBytes(const std::filesystem::path& file, const std::string& bytes);
// `size` bytes of noise, the same for the same seed.
std::string Noise(std::size_t size, unsigned seed);

// Saves a player's progress in the store of `folder` as the game does (level 4, 123 money, both switches off, a
// reached arrow mark) and closes it, leaving a database of several pages.
void SaveProgress(const std::filesystem::path& folder);
// The database of another program's: `sql` run on a new file, left with its write-ahead journal (`wal`) or its
// rollback journal (`journal`) of an unfinished change beside it when asked. Answers the database's path.
std::filesystem::path ForeignDatabase(const std::filesystem::path& folder, const char* sql, bool keepJournal);

// The files the store moved aside in `folder` (settings.db.corrupt-*, without their journals).
std::vector<std::filesystem::path> MovedAside(const std::filesystem::path& folder);

}  // namespace reliability_test
