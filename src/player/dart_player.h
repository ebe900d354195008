#pragma once

#include "platform/core/handle.h"
#include "platform/render/particle_effect.h"
#include "player/dart.h"

// The player's dart: it flies until it is farther from the player than its range, or until the player teleports
// to it. It passes through enemies' triggers (they do the killing) and strikes props and walls, leaving a small
// burst where it strikes a wall, and flies on.
class Dart_Player : public Dart {
public:
    // Set on the template.
    float maxDistance = 20.0f;                        // its range from the player, in metres
    engine::Handle<engine::ParticleEffect> m_Particle;  // the trail, played while it flies

    // Plays the trail, then throws.
    void Shoot(const engine::Vector3& direction, float force) override;
    // Metres from the player; 0 without one.
    float Distance() const;

protected:
    // Beyond its range the dart ends and the player forgets it.
    void OnFrame() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
};
