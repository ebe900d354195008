#include "platform/render/particle_effect.h"

#include "platform/core/engine_context.h"

namespace engine {

void ParticleEffect::Play() {
    playing_ = true;
    startedAt_ = context().time().timeAsDouble();
}

void ParticleEffect::Stop() { playing_ = false; }

bool ParticleEffect::isPlaying() const {
    if (!playing_) return false;
    if (main.loop) return true;
    return context().time().timeAsDouble() - startedAt_ < static_cast<double>(main.duration);
}

float ParticleEffect::time() const {
    return isPlaying() ? static_cast<float>(context().time().timeAsDouble() - startedAt_) : 0.0f;
}

void ParticleEffect::OnEnable() {
    if (main.playOnAwake) Play();
}

void ParticleEffect::OnDisable() { Stop(); }

}  // namespace engine
