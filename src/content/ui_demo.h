#pragma once

#include "platform/core/engine_context.h"
#include "platform/core/handle.h"
#include "platform/core/transform.h"
#include "platform/joystick/joystick.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/vcam/camera_brain.h"
#include "platform/vcam/virtual_camera.h"

// The pieces of the UI demo that a viewer (or a test) may want to look at.
struct UiDemo {
    engine::Handle<engine::Canvas> canvas;
    engine::Handle<engine::Text> money;
    engine::Handle<engine::Image> progressFill;
    engine::Handle<engine::Image> progressBack;
    engine::Handle<engine::Button> button;
    engine::Handle<engine::Text> clicks;
    engine::Handle<engine::Joystick> joystick;
    engine::Handle<engine::Transform> player;
    engine::Handle<engine::CameraBrain> brain;
    engine::Handle<engine::VirtualCamera> farCamera;
    engine::Handle<engine::VirtualCamera> nearCamera;
};

// Builds, in code, a scene that shows the UI at work: a money counter, a half-filled progress bar, a button that
// counts its clicks, the joystick walking a capsule over the ground, and two virtual cameras on the capsule that
// blend into each other when C is pressed.
UiDemo BuildUiDemo(engine::EngineContext& context);
