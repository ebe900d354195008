#pragma once

#include <cstdint>

#include "platform/core/behaviour.h"
#include "platform/math/color.h"
#include "platform/math/vector3.h"

namespace engine {

enum class LightShadows { None, Hard, Soft };

// The sun: a directional light shining along its transform's forward, with a shadow map fitted around what
// the main camera sees up to `shadowDistance`. The first enabled light lights the scene; the render scene's
// ambient colour lights what faces away from it.
class Light final : public Behaviour {
public:
    Light() : Behaviour(false) {}

    Color color = Color::white;
    float intensity = 1.0f;
    LightShadows shadows = LightShadows::Soft;
    // 0: shadows do not darken at all; 1: a shadowed point gets the ambient light only.
    float shadowStrength = 0.8f;
    float shadowDistance = 40.0f;
    int shadowResolution = 2048;

    // The way the light travels.
    Vector3 direction() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderScene;
    std::uint32_t renderSlot_ = UINT32_MAX;
};

}  // namespace engine
