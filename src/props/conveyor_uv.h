#pragma once

#include <memory>

#include "platform/core/behaviour.h"
#include "platform/render/material.h"

// Scrolls the texture of the line renderer on its object so that it looks like a moving conveyor or flow.
// The scroll runs in real time, at the same speed during slow motion.
class Conveyor_UV : public engine::Behaviour {
public:
    // Texture units per second.
    float speed = 0.0f;
    // The line renderer's own copy of its material, taken at start.
    std::shared_ptr<engine::Material> mat;
    // The current horizontal texture offset.
    float offest = 0.0f;

protected:
    void OnStart() override;
    void OnFrame() override;
};
