#pragma once

#include "platform/core/behaviour.h"

namespace engine {

// A particle effect on its object: the main settings, and whether it plays. Data and timing only for now;
// the renderer draws the particles later. An effect plays from Play until its main duration of scaled
// time has passed (for ever when it loops), or until Stop or its object is deactivated.
class ParticleEffect final : public Behaviour {
public:
    struct MainModule {
        float duration = 5.0f;  // seconds of scaled time per cycle
        bool loop = false;
        bool playOnAwake = true;  // plays each time the object becomes active
    };

    ParticleEffect() : Behaviour(false) {}

    MainModule main;

    // Starts the effect from its beginning (again, if it was playing).
    void Play();
    void Stop();
    bool isPlaying() const;
    // Scaled seconds since the last Play, while playing; 0 otherwise.
    float time() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool playing_ = false;
    double startedAt_ = 0.0;
};

}  // namespace engine
