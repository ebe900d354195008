#pragma once

#include <cstdint>

#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"
#include "platform/core/handle.h"

namespace engine {

// A component that plays one clip: volume 0..1, a loop flag, and play-on-awake (play whenever the object becomes
// active in the hierarchy). Its playing state and time follow real time, so they read the same whether or not a
// sound device hears the mix. Disabling the source or deactivating its object stops it.
class AudioSource final : public Behaviour {
public:
    AudioSource() : Behaviour(false) {}
    explicit AudioSource(Handle<AudioClip> clip, bool playOnAwake = false)
        : Behaviour(false), clip_(clip), playOnAwake_(playOnAwake) {}

    Handle<AudioClip> clip() const { return clip_; }
    // A new clip stops the one playing.
    void SetClip(Handle<AudioClip> clip);
    float volume() const { return volume_; }
    // Clamped to 0..1; takes effect on the sound already playing.
    void SetVolume(float volume);
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool on) { playOnAwake_ = on; }

    // Plays the clip from its beginning, also when it is already playing. A source that is disabled, on an
    // inactive object or without a clip logs one line and stays silent.
    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    // Seconds into the clip (0 when stopped).
    double time() const { return time_; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AudioSystem;

    void MarkDirty();

    Handle<AudioClip> clip_;
    float volume_ = 1.0f;
    bool loop_ = false;
    bool playOnAwake_ = false;
    bool playing_ = false;
    double time_ = 0.0;
    // Changes not yet handed to the mixer's voice.
    bool restart_ = false;
    bool stop_ = false;
    std::uint32_t slot_ = UINT32_MAX;  // the voice, once registered with the AudioSystem
};

}  // namespace engine
