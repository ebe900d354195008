/*
 * Opens SDL's default sound output and lets its callback fill each buffer straight from the mixer.
 * The device starts pulling before Open returns, so from then on the mixer is shared with the
 * audio thread.
 */
#include "platform/audio/audio_device.h"

#include <SDL.h>

#include "platform/audio/mixer.h"

namespace engine {

namespace {

void MixCallback(void* userdata, Uint8* stream, int length) {
    // SDL counts the buffer in bytes; a frame is one float for each channel.
    const auto frames = static_cast<std::size_t>(length) / (sizeof(float) * kMixChannels);
    static_cast<Mixer*>(userdata)->Mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::Open(Mixer& mixer, std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = kMixRate;
    want.format = AUDIO_F32SYS;
    want.channels = kMixChannels;
    want.samples = 1024;
    want.callback = MixCallback;
    want.userdata = &mixer;
    SDL_AudioSpec have{};
    // The last 0 allows no changes to the format, so the callback can rely on the one asked for.
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id == 0) {
        why = SDL_GetError();
        // No device object exists yet whose destructor would do this.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<AudioDevice> device(new AudioDevice());
    device->id_ = id;
    const char* driver = SDL_GetCurrentAudioDriver();
    device->driver_ = driver ? driver : "unknown";
    SDL_PauseAudioDevice(id, 0);
    return device;
}

AudioDevice::~AudioDevice() {
    // Closed first, so the callback no longer runs when the subsystem quits.
    SDL_CloseAudioDevice(id_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::Lock() { SDL_LockAudioDevice(id_); }
void AudioDevice::Unlock() { SDL_UnlockAudioDevice(id_); }
void AudioDevice::SetPaused(bool paused) { SDL_PauseAudioDevice(id_, paused ? 1 : 0); }

bool AudioDevice::silent() const { return driver_ == "dummy" || driver_ == "disk"; }

}  // namespace engine
