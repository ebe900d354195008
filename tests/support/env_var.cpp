/*
 * Keeps whether the variable existed apart from its text, so one that was set but empty comes back
 * empty, not unset.
 */
#include "support/env_var.h"

#include <stdlib.h>

namespace testing_support {

EnvVar::EnvVar(const char* name, const char* value) : name_(name) {
    if (const char* old = getenv(name)) {
        had_ = true;
        // Copied, as getenv's pointer may not outlast the setenv below.
        old_ = old;
    }
    setenv(name, value, 1);
}

EnvVar::~EnvVar() {
    if (had_) {
        setenv(name_.c_str(), old_.c_str(), 1);
    } else {
        unsetenv(name_.c_str());
    }
}

}  // namespace testing_support
