#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Mixer;

// The SDL sound device: its callback pulls the mix from `mixer` on SDL's audio thread. Main-thread changes to
// the mixer go between Lock and Unlock.
class AudioDevice {
public:
    // Starts SDL's audio subsystem and opens the default output in the mixer's format (SDL converts to what the
    // hardware takes). Null, with `why` set, when there is no driver or no output. `mixer` outlives the device.
    static std::unique_ptr<AudioDevice> Open(Mixer& mixer, std::string& why);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    void Lock();
    void Unlock();
    // Stops pulling the mix (the output plays silence) or starts again where it stopped.
    void SetPaused(bool paused);
    // The SDL driver in use ("pulseaudio", "alsa", "dummy", ...).
    const std::string& driver() const { return driver_; }
    // True for drivers that play nothing a person could hear ("dummy", "disk").
    bool silent() const;

private:
    AudioDevice() = default;

    std::uint32_t id_ = 0;
    std::string driver_;
};

}  // namespace engine
