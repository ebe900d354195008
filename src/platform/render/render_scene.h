#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/engine_context.h"
#include "platform/core/handle.h"
#include "platform/math/color.h"

namespace engine {

class Camera;
class Light;
class ParticleEffect;
class Renderer;

// What there is to draw in one context, with or without a window: the enabled cameras, lights, renderers and
// particle effects (each joins on enable and leaves on disable), and the ambient light. In the render phase,
// before anything is drawn, it simulates the particle effects and records the trails; it touches no GPU state.
class RenderScene final : public EngineService {
public:
    explicit RenderScene(EngineContext& context);

    // Light that reaches every lit surface, whatever its facing or shadow.
    Color ambientLight{0.36f, 0.38f, 0.44f, 1.0f};

    void Add(Renderer& renderer);
    void Remove(Renderer& renderer);
    void Add(Camera& camera);
    void Remove(Camera& camera);
    void Add(Light& light);
    void Remove(Light& light);
    void Add(ParticleEffect& effect);
    void Remove(ParticleEffect& effect);

    // The lists in the order their members joined; a member that left this frame reads as an empty handle.
    const std::vector<Handle<Renderer>>& renderers() const { return renderers_.items; }
    const std::vector<Handle<Camera>>& cameras() const { return cameras_.items; }
    const std::vector<Handle<ParticleEffect>>& particleEffects() const { return effects_.items; }
    // The light of the scene: the first enabled one, or null.
    Light* mainLight() const;

    // Drops the empty places of the lists (left by members that left or were destroyed); not while a list is
    // being walked.
    void Compact();
    // Seeds for particle effects that have none of their own, the same sequence in every run.
    std::uint64_t NextParticleSeed() { return ++seeds_ * 0x9E3779B97F4A7C15ull; }

private:
    template <class T>
    struct Roster {
        std::vector<Handle<T>> items;
    };
    template <class T>
    static void Join(Roster<T>& roster, T& item);
    template <class T>
    static void Leave(Roster<T>& roster, T& item);
    template <class T>
    static void Compact(Roster<T>& roster);
    void Update();

    EngineContext& context_;
    Roster<Renderer> renderers_;
    Roster<Camera> cameras_;
    Roster<Light> lights_;
    Roster<ParticleEffect> effects_;
    std::uint64_t seeds_ = 0;
};

}  // namespace engine
