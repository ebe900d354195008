#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/physics/character_mover.h"

namespace stress_arena {

// The player: walks round the circle of radius 8 at 4 m/s through its character mover, the tangent plus a pull
// back to the circle, sliding round what stands in its way.
class ArenaPlayer final : public engine::Behaviour {
protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    engine::Handle<engine::CharacterMover> mover_;
};

}  // namespace stress_arena
