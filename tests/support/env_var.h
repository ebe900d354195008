#pragma once

#include <string>

namespace testing_support {

// Sets an environment variable for one scope and puts the previous value back (or unsets it) at the end.
class EnvVar {
public:
    EnvVar(const char* name, const char* value);
    ~EnvVar();
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

private:
    std::string name_;
    std::string old_;
    bool had_ = false;
};

}  // namespace testing_support
