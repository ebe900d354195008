/*
 * Turns a compiler-mangled type name into one fit for logs, falling back to the raw name when
 * demangling fails.
 */
#include "platform/core/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

std::string ReadableTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates the buffer with malloc, so it must be released with free.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string result = status == 0 && name ? name.get() : type.name();
    // Every occurrence goes, not just a leading one: "engine::Foo<engine::Bar>" becomes
    // "Foo<Bar>".
    for (const std::string prefix : {"(anonymous namespace)::", "engine::"}) {
        for (auto at = result.find(prefix); at != std::string::npos; at = result.find(prefix))
            result.erase(at, prefix.size());
    }
    return result;
}

}  // namespace engine
