#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// The platform refused a call: no such method or class, or the method threw (the text names the exception).
class BridgeError : public std::runtime_error {
public:
    explicit BridgeError(const std::string& what) : std::runtime_error(what) {}
};

// A method called on a null platform object.
class NullReferenceError : public std::logic_error {
public:
    explicit NullReferenceError(const std::string& what) : std::logic_error(what) {}
};

}  // namespace engine
