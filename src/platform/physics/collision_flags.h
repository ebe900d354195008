#pragma once

namespace engine {

// Which sides of a character mover touched something during one Move.
enum CollisionFlags : unsigned {
    CollisionNone = 0,
    CollisionSides = 1u << 0,
    CollisionAbove = 1u << 1,
    CollisionBelow = 1u << 2,
};

}  // namespace engine
