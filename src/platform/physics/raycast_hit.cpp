/*
 * Turns the stored handle into a collider pointer on demand.
 */
#include "platform/physics/raycast_hit.h"

#include "platform/physics/collider.h"

namespace engine {

Collider* RaycastHit::collider() const { return hitCollider.Get(); }

}  // namespace engine
