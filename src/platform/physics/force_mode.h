#pragma once

namespace engine {

// How a force given to a rigid body acts.
enum class ForceMode {
    Force,          // a force in newtons, acting over the next physics step (uses the mass)
    Acceleration,   // an acceleration acting over the next physics step (ignores the mass)
    Impulse,        // an instant change of momentum: the speed changes by impulse / mass at once
    VelocityChange  // an instant change of velocity (ignores the mass)
};

}  // namespace engine
