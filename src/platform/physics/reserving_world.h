#pragma once

#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

namespace engine {

// Bullet's dynamics world, whose lists of objects, bodies and constraints can be given their room ahead (Bullet
// grows each at its new peak, the constraints' order for the solver at every step).
class ReservingWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    // Room for `objects` collision objects, `bodies` of them rigid bodies, and `constraints` constraints.
    // Never shrinks.
    void Reserve(int objects, int bodies, int constraints) {
        m_collisionObjects.reserve(objects);
        m_nonStaticRigidBodies.reserve(bodies);
        m_constraints.reserve(constraints);
        m_sortedConstraints.reserve(constraints);
    }
};

}  // namespace engine
