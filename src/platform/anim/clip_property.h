#pragma once

namespace engine {

// The local transform value an animation curve drives.
enum class ClipProperty { LocalPosition, LocalRotation, LocalScale };

}  // namespace engine
