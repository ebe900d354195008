#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/random.h"
#include "platform/render/float_range.h"
#include "platform/render/gradient.h"
#include "platform/render/linear_curve.h"
#include "platform/render/material.h"
#include "platform/render/particle.h"

namespace engine {

// Where particles live once emitted: moving with the effect's object, or left behind in the world.
enum class ParticleSimulationSpace { Local, World };
enum class ParticleShapeType { Sphere, Cone };

// A particle effect on its object. It emits while it plays: from Play (or from each activation with
// `playOnAwake`) until its main duration of scaled time has passed (for ever when it loops), or until Stop.
// Emitted particles live out their lifetime after that; deactivation clears them. The simulation runs in
// scaled time once per frame in the render phase, with or without a window, so gameplay and tests see
// particles count and die. Particles are drawn as camera-facing quads with `material` (a soft white
// "Sprites/Default" disc when it is null).
class ParticleEffect final : public Behaviour {
public:
    struct MainModule {
        float duration = 5.0f;  // seconds of scaled time per cycle
        bool loop = false;
        bool playOnAwake = true;  // plays each time the object becomes active
        FloatRange startLifetime{5.0f};
        FloatRange startSpeed{5.0f};
        FloatRange startSize{1.0f};
        Color startColor = Color::white;
        float gravityModifier = 0.0f;  // times 9.81 downward
        int maxParticles = 1000;
        ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    };
    struct Burst {
        float time = 0.0f;  // into each cycle
        int count = 30;
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10.0f;  // particles per second while emitting
        std::vector<Burst> bursts;
    };
    // A ball of `radius` emitting outward, or a cone opening by `angle` degrees around the object's forward
    // from a disc of `radius`.
    struct ShapeModule {
        bool enabled = true;
        ParticleShapeType shapeType = ParticleShapeType::Cone;
        float radius = 1.0f;
        float angle = 25.0f;
    };
    struct ColorOverLifetimeModule {
        bool enabled = false;
        Gradient color;  // times the start colour
    };
    struct SizeOverLifetimeModule {
        bool enabled = false;
        LinearCurve size;  // times the start size
    };

    ParticleEffect() : Behaviour(false) {}

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    ColorOverLifetimeModule colorOverLifetime;
    SizeOverLifetimeModule sizeOverLifetime;
    std::shared_ptr<Material> material;
    // The seed of its random choices; 0 takes the next one from the render scene when it first plays.
    std::uint64_t randomSeed = 0;

    // Starts the effect from its beginning (again, if it was playing); bursts at time 0 come out at once.
    void Play();
    // Stops emitting; the particles out live on.
    void Stop();
    // Removes the live particles.
    void Clear();
    // Emits `count` particles now, playing or not.
    void Emit(int count);
    // Emitting: between Play and the end of its duration (for ever when looping), and not stopped.
    bool isPlaying() const;
    // Scaled seconds since the last Play, while playing; 0 otherwise.
    float time() const;
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Playing, or with particles still alive.
    bool IsAlive() const { return isPlaying() || !particles_.empty(); }
    const std::vector<Particle>& particles() const { return particles_; }
    Color ParticleColor(const Particle& p) const;
    float ParticleSize(const Particle& p) const;

    // Gives the particle list room for the most particles its emission keeps alive at once (up to
    // `maxParticles`), so that playing does not grow it. Done on enabling; an owner that builds the effect
    // hidden may call it ahead of first use.
    void ReserveRoom();

    // Ages, moves and emits up to the context's scaled clock now; once per frame, by the render scene.
    // A particle born earlier in the frame (by Play or Emit) starts its life at that moment, and in world space
    // it leaves from where the effect stands now.
    void Simulate();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderScene;

    void Seed();
    void EmitOne();
    void EmitBursts(double from, double to);
    void PlaceEmitted();
    void AdvanceTo(double now);

    bool playing_ = false;
    double startedAt_ = 0.0;
    double emittedUntil_ = 0.0;  // seconds after Play that emission has covered
    double simulatedAt_ = 0.0;   // the clock at the last simulation
    double rateCarry_ = 0.0;     // the fraction of a particle owed by the rate so far
    bool seeded_ = false;
    bool simulating_ = false;
    int unplaced_ = 0;  // world-space particles emitted since the last simulation
    Random random_;
    std::vector<Particle> particles_;
    std::uint32_t renderSlot_ = UINT32_MAX;
};

}  // namespace engine
