#pragma once

#include "platform/nav/nav_bounds.h"

namespace engine {

class GameObject;

// The world box around the box, sphere and capsule colliders on `root` and its descendants that are active in
// the hierarchy: the part of the level a path-finding update covers when they go (a prop that breaks). Empty
// without such colliders.
NavBounds ColliderBounds(const GameObject& root);

}  // namespace engine
