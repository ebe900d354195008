#pragma once

#include "platform/audio/audio_source.h"

// Helpers on audio sources.
class SoundManagerExtensions {
public:
    // Sets the source's loop flag to `isLoop` and plays it from the beginning.
    static void PlayBySwitch(engine::AudioSource& source, bool isLoop);
};
