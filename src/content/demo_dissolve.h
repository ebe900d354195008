#pragma once

#include <memory>

#include "platform/core/behaviour.h"
#include "platform/render/material.h"

// Eats its material away and back again ("_Dissolve" 0 -> 1 -> 0) over `period` seconds, to show the dissolve
// shader.
class DemoDissolve : public engine::Behaviour {
public:
    std::shared_ptr<engine::Material> material;
    float period = 4.0f;

protected:
    void OnFrame() override;

private:
    float clock_ = 0.0f;
};
