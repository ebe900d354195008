#pragma once

#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>

namespace engine {

// Bullet's sequential impulse solver, whose working lists can be given their room ahead: Bullet sizes each list
// to exactly what a step needs, so every new peak of bodies, contacts or joint rows would take a new block.
class ReservingSolver final : public btSequentialImpulseConstraintSolver {
public:
    // Room for a step over `bodies` bodies, `contacts` contact points and `jointRows` rows of `joints` joints.
    void Reserve(int bodies, int contacts, int joints, int jointRows) {
        m_tmpSolverBodyPool.reserve(bodies + 1);  // and the shared fixed body
        m_tmpSolverContactConstraintPool.reserve(contacts);
        m_tmpSolverContactFrictionConstraintPool.reserve(contacts);
        m_orderTmpConstraintPool.reserve(contacts);
        m_orderFrictionConstraintPool.reserve(contacts);
        m_tmpSolverNonContactConstraintPool.reserve(jointRows);
        m_orderNonContactConstraintPool.reserve(jointRows);
        m_tmpConstraintSizesPool.reserve(joints);
    }
};

}  // namespace engine
