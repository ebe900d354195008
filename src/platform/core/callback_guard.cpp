/*
 * Rethrows the exception in flight to learn its type, then sends one error line through Debug.
 */
#include "platform/core/callback_guard.h"

#include <exception>
#include <string>
#include <typeinfo>

#include "platform/core/component.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/core/type_name.h"

namespace engine {

void ReportCallbackFailure(const Component* who, const char* where) noexcept {
    try {
        std::string place = where;
        if (who) place = ReadableTypeName(typeid(*who)) + "." + where + " on '" + who->name() + "'";
        try {
            // A bare throw needs an exception already being handled, else it ends the program, so
            // this may run only inside a catch block.
            throw;
        } catch (const std::exception& e) {
            Debug::LogError(ReadableTypeName(typeid(e)) + " in " + place + ": " + e.what());
        } catch (...) {
            Debug::LogError("unknown exception in " + place);
        }
    } catch (...) {
        // Reporting must never throw out of a guard.
    }
}

}  // namespace engine
