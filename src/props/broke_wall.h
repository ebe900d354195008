#pragma once

#include <vector>

#include "platform/core/handle.h"
#include "platform/math/vector3.h"
#include "props/broke_base.h"
#include "props/wall_single.h"

// A wall a dart breaks into `Wall_Single` bricks that fly along z. No haptic, no layer change, no area effect.
class Broke_Wall : public Broke_Base {
public:
    std::vector<engine::Handle<Wall_Single>> wall_Singles;
    engine::Vector3 force{0.0f, 0.0f, 1.0f};  // handed to each brick, which does not use it

    // The hit particle at the dart, the slow motion, and the bricks in the wall's place, thrown.
    void Break(const engine::Vector3& dartPosition) override;
    void AddForce() override;

protected:
    void OnCreate() override;
};
