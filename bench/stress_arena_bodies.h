#pragma once

#include <memory>

#include "platform/anim/animator_controller.h"
#include "platform/core/engine_context.h"
#include "platform/core/game_object.h"

// The arena's bodies: the 4-part figures and their clips, the two ragdoll halves of a death and the pieces of
// a crate. Deaths and pieces are built once, inactive, and reused: Reset puts their parts back in place.
namespace stress_arena {

// A looping run clip only (the player), or idle and run with a bool "Run" between them, blended in 0.1 s.
std::shared_ptr<engine::AnimatorController> MakeRunnerController();
std::shared_ptr<engine::AnimatorController> MakeChaserController();

// "Body" with its parts Torso, Head, LegL and LegR under `root`.
void AddFigure(engine::GameObject& root);

// A death, inactive: "Upper" (chest, head, two upper and two lower arms) and "Lower" (abdomen, pelvis, two
// thighs and two shins), each part a 1 kg box joined to the one above it, each half a ragdoll driven by physics.
engine::GameObject& BuildDeath(engine::EngineContext& context);
// Puts the parts back in their places under the (inactive) root, standing at the root.
void ResetDeath(engine::GameObject& death);

// The eight 0.25 m pieces of a broken crate, inactive, filling the crate's cube around the root.
engine::GameObject& BuildPieces(engine::EngineContext& context);
void ResetPieces(engine::GameObject& pieces);

}  // namespace stress_arena
