#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

namespace engine {

// Bullet's collision dispatcher, whose list of contact manifolds can be given its room ahead (Bullet grows it
// at each new peak of touching pairs).
class ReservingDispatcher final : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;

    // Room for `manifolds` manifolds at once. Never shrinks.
    void Reserve(int manifolds) { m_manifoldsPtr.reserve(manifolds); }
};

}  // namespace engine
