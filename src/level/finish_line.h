#pragma once

#include <vector>

#include "framework/base_behaviour.h"
#include "platform/core/handle.h"
#include "platform/render/particle_effect.h"

namespace engine {
class Collider;
}

// The trigger at the end of a level: once no enemy of the level is left, the player entering it is admitted,
// the victory camera takes over and the player walks to the level's end point, where the finish line's
// particle effects play. It keeps no flag of its own: the victory walk switches the player's collider off.
class FinishLine : public BaseBehaviour {
public:
    // The particle effects of the direct children, in child order; filled at start.
    std::vector<engine::Handle<engine::ParticleEffect>> particles;

    // Plays every effect of `particles`, in list order.
    void PlayParticle();

protected:
    void OnStart() override;
    void OnTriggerEnter(engine::Collider& other) override;
};
