#pragma once

#include "level/level_manager.h"
#include "platform/core/engine_context.h"
#include "platform/core/game_object.h"
#include "platform/joystick/joystick.h"

// The ninja of the game scene and the on-screen joystick that drives it: a floating stick anywhere below the
// panels at the top of the screen, its ring and knob on an overlay canvas of their own. The ninja comes
// inactive, so that cameras may be set to follow it before its creation step; the player's dart does not
// collide with the ninja (both on the player's layer).
engine::GameObject& BuildNinja(engine::EngineContext& context);

// Runs the ninja's creation step (it joins the level flow) and stands it on the start point of the level in play.
void StartNinja(engine::GameObject& ninja, const LevelManager& levels);

// The joystick on the screen's overlay that drives `ninja`.
engine::Joystick& BuildNinjaJoystick(engine::EngineContext& context, engine::Transform& ninja);
