#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace store_test {

// Runs `body` in a forked child process and answers its report: the text `body` returned ("" when all went
// well), or how the child ended when it did not return. The child leaves through _exit, so nothing of the
// parent's test state runs twice.
std::string RunInChild(const std::function<std::string()>& body);

// RunInChild for a child that cannot write or enter where root could: as root, it first becomes the user
// "nobody". The report starts with "skip:" when that cannot be done.
std::string RunWithoutRoot(const std::function<std::string()>& body);

void OpenToEveryone(const std::filesystem::path& folder);
// A folder everyone may list and enter but nobody may write to.
void MakeReadOnly(const std::filesystem::path& folder);

}  // namespace store_test
