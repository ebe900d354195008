#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/math/vector3.h"

namespace stress_arena {

class ArenaDirector;

// A thrown dart: a kinematic trigger flying straight at 20 m/s for at most 15 m, moved each physics step; the
// first chaser it overlaps dies and the dart is put away.
class ArenaDart final : public engine::Behaviour {
public:
    void Setup(ArenaDirector& director) { director_ = director; }
    // Flies from `from` along `direction` (unit length).
    void Throw(const engine::Vector3& from, const engine::Vector3& direction);

protected:
    void OnPhysicsStep() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Handle<ArenaDirector> director_;
    engine::Vector3 direction_;
    float flown_ = 0.0f;
};

}  // namespace stress_arena
