/*
 * Starts an audio source after giving it its loop flag, so playback begins in the chosen mode.
 */
#include "data/sound/sound_manager_extensions.h"

void SoundManagerExtensions::PlayBySwitch(engine::AudioSource& source, bool isLoop) {
    source.SetLoop(isLoop);
    source.Play();
}
