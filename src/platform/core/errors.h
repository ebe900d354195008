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

// A second entry under a key that must be unique.
class DuplicateKeyError : public std::invalid_argument {
public:
    explicit DuplicateKeyError(const std::string& what) : std::invalid_argument(what) {}
};

}  // namespace engine
