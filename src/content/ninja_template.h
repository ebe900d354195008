#pragma once

#include <string_view>

#include "platform/core/engine_context.h"

// The ninja's template, "Player": the root (tag "Player", the player's layer) carries the character mover, the
// animation wrapper and the player controller; below it the animator with its clip-event receiver and the body
// (NinjaBody), the shoot point at the throwing hand, the aim line and the teleport's burst. Its root comes
// inactive, so that the scene can hand the controller its joystick before the controller's creation step.
constexpr std::string_view kNinjaTemplate = "Player";

void RegisterNinjaTemplate(engine::EngineContext& context);
