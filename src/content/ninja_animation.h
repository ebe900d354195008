#pragma once

#include <memory>

#include "platform/anim/animator_controller.h"

// The ninja's animator controller: bools "Run", "Attack", "Cheer"; triggers "BeHurt", "BeIdel", "BeRun"; states
// "Idel" (default, breathing), "Run" (a run with the arms swept back), "Attack" (a side-arm throw, 0.45 s; the
// dart leaves the hand at 0.1 s), "BeHurt" (a recoil, 0.7 s), "Death" (a fall onto the back, entered by a
// cross-fade from code) and "Cheer" (jumps with the arms up). The clips move the parts NinjaBody builds, by
// their paths below the animator's object. Each call makes a new controller with new clips.
std::shared_ptr<engine::AnimatorController> MakeNinjaAnimatorController();
