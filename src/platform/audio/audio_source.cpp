/*
 * Records what a source should be doing as plain state and marks the audio system dirty, rather
 * than touching the mixer itself. OnCreate must have taken a slot before Play can work.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/audio/audio_system.h"
#include "platform/core/debug.h"
#include "platform/core/engine_context.h"

namespace engine {

void AudioSource::SetClip(Handle<AudioClip> clip) {
    if (clip == clip_) return;
    // Stopped while the old clip is still set; the new one waits for its own Play.
    Stop();
    clip_ = clip;
}

void AudioSource::SetVolume(float volume) {
    const float v = std::clamp(volume, 0.0f, 1.0f);
    // Compared after clamping, so asking for 1.5 at full volume changes nothing.
    if (v == volume_) return;
    volume_ = v;
    MarkDirty();
}

void AudioSource::SetLoop(bool loop) {
    if (loop == loop_) return;
    loop_ = loop;
    MarkDirty();
}

void AudioSource::Play() {
    if (!isActiveAndEnabled() || slot_ == UINT32_MAX) {
        Debug::LogWarning("AudioSource on '" + name() + "' cannot play: it is disabled or its object is inactive");
        return;
    }
    const AudioClip* clip = clip_.Get();
    if (!clip || clip->frames() == 0) {
        Debug::LogWarning("AudioSource on '" + name() + "' has no clip to play");
        return;
    }
    playing_ = true;
    time_ = 0.0;
    restart_ = true;
    // Play and Stop each clear the other's request, so the later call wins.
    stop_ = false;
    MarkDirty();
}

void AudioSource::Stop() {
    // A restart not yet handed over must be withdrawn too.
    if (!playing_ && !restart_) return;
    playing_ = false;
    time_ = 0.0;
    restart_ = false;
    stop_ = true;
    MarkDirty();
}

void AudioSource::OnCreate() { slot_ = context().Service<AudioSystem>().AddSource(*this); }

void AudioSource::OnEnable() {
    if (playOnAwake_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
    // FindService may answer null, in which case there is no voice to give back.
    if (auto* system = context().FindService<AudioSystem>(); system && slot_ != UINT32_MAX) system->RemoveSource(slot_);
    slot_ = UINT32_MAX;
}

void AudioSource::MarkDirty() {
    if (slot_ == UINT32_MAX) return;
    if (auto* system = context().FindService<AudioSystem>()) system->MarkDirty();
}

}  // namespace engine
