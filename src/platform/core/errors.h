#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A lookup by a key that has no entry (a pool, a manager class, a panel, a template).
// Thrown through game code; the engine catches it at the callback boundary and logs it.
class MissingKeyError : public std::out_of_range {
public:
    explicit MissingKeyError(const std::string& what) : std::out_of_range(what) {}
};

// A dereference of a handle whose target was destroyed (or was never set). Names the target's type.
class MissingReferenceError : public std::runtime_error {
public:
    explicit MissingReferenceError(const std::string& what) : std::runtime_error(what) {}
};

// A second entry under a key that must be unique.
class DuplicateKeyError : public std::invalid_argument {
public:
    explicit DuplicateKeyError(const std::string& what) : std::invalid_argument(what) {}
};

}  // namespace engine
