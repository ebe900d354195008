#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/math/color.h"
#include "platform/render/trail_renderer.h"

// Gives the trail renderer on its object a material of its own and a gradient from `startColor` at the head to
// `endColor` at the tail that fades from opaque to transparent, whatever alpha the two colours carry.
class TrailRender : public engine::Behaviour {
public:
    // The trail renderer on the same object, taken at start.
    engine::Handle<engine::TrailRenderer> tr;
    engine::Color startColor = engine::Color::white;
    engine::Color endColor = engine::Color::white;

protected:
    void OnStart() override;
};
