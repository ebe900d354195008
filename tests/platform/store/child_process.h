#pragma once

#include <functional>
#include <string>

namespace store_test {

// Runs `body` in a forked child process and answers its report: the text `body` returned ("" when all went
// well), or how the child ended when it did not return. The child leaves through _exit, so nothing of the
// parent's test state runs twice.
std::string RunInChild(const std::function<std::string()>& body);

}  // namespace store_test
