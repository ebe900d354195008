/*
 * Renders a bridge call as one line of text, without the dot when the target is empty.
 */
#include "platform/device/bridge_call.h"

namespace engine {

std::string BridgeCall::ToString() const {
    std::string text = target.empty() ? method : target + "." + method;
    text += "(";
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i) text += ", ";
        text += DescribeArg(args[i]);
    }
    return text + ")";
}

}  // namespace engine
