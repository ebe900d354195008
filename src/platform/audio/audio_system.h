#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/mixer.h"
#include "platform/core/engine_context.h"
#include "platform/core/handle.h"

namespace engine {

class AudioSource;

// The sound of one context: the clips, the sources and the software mixer behind one SDL audio stream.
// At the end of each frame the sources' time moves on by the real frame time and their changes reach the mixer.
// Without a device (none opened, none there, a headless run) everything runs the same, unheard.
// Clips made on first use are made only when a voice may be heard: never once the run has no device or a
// driver that plays nothing; with a device someone hears, one such clip is made at the end of each frame until
// all are, so a sound's first play seldom waits for it.
class AudioSystem final : public EngineService {
public:
    explicit AudioSystem(EngineContext& context);
    ~AudioSystem() override;

    // Opens the sound device. When there is none, or the driver plays nothing, one log line says that sound is
    // off; the game plays on the same. Answers whether a device that can be heard is open.
    bool OpenDevice();
    // Opens the sound device at the end of the second frame, after the first frame is on screen, so that a
    // slow device (or a search for one where there is none) does not hold the first picture back. Until then
    // nothing is heard and no clip is made; sources play on as without a device.
    void OpenDeviceAfterFirstFrame();
    // No device for this run (a headless run), with one log line saying why sound is off.
    void UseNoDevice(std::string_view why);
    bool deviceOpen() const { return device_ != nullptr; }
    // A device is open and someone can hear it.
    bool soundOn() const { return device_ && !device_->silent(); }
    // Whether playing voices get their clips' samples: with a device someone hears, and before any device was
    // chosen (tests that hear the mix through mixer()); not after UseNoDevice or a device that plays nothing.
    bool rendersSound() const { return device_ ? !device_->silent() : !deviceChosen_; }

    // Holds the sound device's output where it is (the app went to the background) or lets it go on. Sources
    // keep their state; the game's frames are expected to stop meanwhile. Without a device only the flag moves.
    void SetPaused(bool paused);
    bool paused() const { return paused_; }

    // The mixer, for hearing the mix without a device (tests): call Mix only while no device is open.
    Mixer& mixer() { return mixer_; }

    // Adds a clip under `name`; a clip already under that name goes (its sources stop).
    Handle<AudioClip> AddClip(std::string name, std::shared_ptr<const SampleBuffer> samples);
    // Adds a clip of `frames` frames whose samples `render` makes when they are first needed (see above).
    Handle<AudioClip> AddClip(std::string name, std::size_t frames, AudioClip::Render render);
    // Loads a WAV or an Ogg Vorbis file (told apart by its first bytes) as a clip. A missing or broken file logs
    // one line and answers an empty handle.
    Handle<AudioClip> LoadClip(std::string name, const std::filesystem::path& file);
    Handle<AudioClip> FindClip(std::string_view name) const;
    void RemoveClip(std::string_view name);

    // Sources registered (created and not yet destroyed).
    std::size_t sourceCount() const { return sourceCount_; }

private:
    friend class AudioSource;

    std::uint32_t AddSource(AudioSource& source);
    void RemoveSource(std::uint32_t slot);
    void MarkDirty() { dirty_ = true; }
    // End of frame: move the sources' time on, then hand their changes to the mixer.
    void Update();
    void ApplyChanges();
    // Makes the samples of one clip that has none yet.
    void RenderOneClip();

    EngineContext& context_;
    Mixer mixer_;
    std::unique_ptr<AudioDevice> device_;
    bool reported_ = false;      // the line about sound being off was written
    bool deviceChosen_ = false;  // OpenDevice, OpenDeviceAfterFirstFrame or UseNoDevice was called
    int framesUntilOpen_ = -1;   // ends of frame until the deferred opening, -1 when none waits
    bool paused_ = false;
    std::vector<std::unique_ptr<AudioClip>> clips_;
    std::vector<Handle<AudioSource>> sources_;  // by voice slot
    std::vector<std::uint32_t> freeSlots_;
    std::size_t sourceCount_ = 0;
    bool dirty_ = false;
};

}  // namespace engine
