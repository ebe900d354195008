#pragma once

#include <memory>

#include "platform/core/game_object.h"
#include "platform/render/material.h"

// The ninja's body, about 2 m tall with a big head: a navy suit, a lighter face strip with dark eyes, a red
// headband whose two tails trail behind, and a cyan dart in the right hand. Built from the renderer's primitives
// as jointed parts under the child "Ninja" (the hips) of `model`, so that clips turn them at their joints:
//   Ninja (torso), Ninja/Head (headband, face), Ninja/Head/TailLeft/TailLeftEnd, Ninja/Head/TailRight/TailRightEnd,
//   Ninja/ArmLeft, Ninja/ArmRight (the dart hand), Ninja/LegLeft, Ninja/LegRight.
// Every part wears `material`; its colours come from the palette that NinjaBodyMaterial gives.
struct NinjaBody {
    // The heights of the joints above the ninja's feet, for clips and the shoot point.
    static constexpr float kHipHeight = 0.82f;
    static constexpr float kNeck = 0.60f;      // above the hips
    static constexpr float kShoulder = 0.52f;  // above the hips
    static constexpr float kShoulderSide = 0.33f;
    static constexpr float kHipSide = 0.13f;

    // The material every part of the body shares while alive: the palette on the lit shader.
    static std::shared_ptr<engine::Material> AliveMaterial();
    // The grey of the dead body.
    static std::shared_ptr<engine::Material> DeadMaterial();

    static void Build(engine::GameObject& model, const std::shared_ptr<engine::Material>& material);
};
