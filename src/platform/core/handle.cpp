/*
 * Builds and throws the error for a handle without a live target, with the readable type name in
 * its message.
 */
#include "platform/core/handle.h"

#include "platform/core/errors.h"
#include "platform/core/type_name.h"

namespace engine {

void ThrowMissingReference(const std::type_info& type) {
    throw MissingReferenceError("the " + ReadableTypeName(type) + " this handle refers to is gone or was never set");
}

}  // namespace engine
