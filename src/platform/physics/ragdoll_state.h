#pragma once

namespace engine {

enum class RagdollState {
    Alive,   // the bodies are kinematic and follow the animated pose of their transforms
    Active,  // physics drives the bodies; their poses are written back to the transforms
};

}  // namespace engine
