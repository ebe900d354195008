/*
 * Keeps clips and sources on the main thread and feeds them to the mixer that the sound device
 * plays from. A source's slot is both its index in sources_ and the number of its voice in mixer_.
 * At the end of each frame Update moves the sources' clocks on, then ApplyChanges copies their
 * restarts, stops, volumes and loop flags into the voices under the device lock. The clocks run on
 * frame time and never read the mixer, so sources end at the same moment with or without a device.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "platform/audio/audio_source.h"
#include "platform/audio/ogg_loader.h"
#include "platform/audio/wav_loader.h"
#include "platform/core/debug.h"

namespace engine {

namespace {

// Holds the device lock (if there is a device) for one block.
class DeviceLock {
public:
    explicit DeviceLock(AudioDevice* device) : device_(device) {
        if (device_) device_->Lock();
    }
    ~DeviceLock() {
        if (device_) device_->Unlock();
    }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

private:
    AudioDevice* device_;
};

// Whether the file starts as an Ogg stream does; anything else is taken for a WAV file.
bool IsOgg(const std::filesystem::path& file) {
    // A file that cannot be opened or holds fewer than four bytes fails the read and counts as not
    // Ogg, so LoadClip hands it to LoadWav, which supplies the reason.
    std::ifstream in(file, std::ios::binary);
    char magic[4] = {};
    return in.read(magic, sizeof magic) && std::string_view(magic, sizeof magic) == "OggS";
}

}  // namespace

AudioSystem::AudioSystem(EngineContext& context) : context_(context) {
    context_.AddPhaseHandler(FramePhase::EndOfFrame, [this] { Update(); });
}

// The device goes first, while the mixer it was opened on is still there.
AudioSystem::~AudioSystem() { device_.reset(); }

bool AudioSystem::OpenDevice() {
    // Cancels a deferred opening, so that Update does not open a second time.
    framesUntilOpen_ = -1;
    if (device_) return soundOn();
    deviceChosen_ = true;
    std::string why;
    device_ = AudioDevice::Open(mixer_, why);
    if (!device_) {
        if (!reported_) Debug::LogWarning("audio: no sound device (" + why + "); sound is off, the game plays on");
        reported_ = true;
        return false;
    }
    // A pause set before there was a device lived only in the flag, so it is passed on here.
    if (paused_) device_->SetPaused(true);
    // A silent device stays open: later calls end at the first check, and rendersSound answers
    // false.
    if (device_->silent()) {
        if (!reported_) Debug::LogWarning("audio: the '" + device_->driver() + "' driver plays nothing; sound is off");
        reported_ = true;
        return false;
    }
    return true;
}

void AudioSystem::OpenDeviceAfterFirstFrame() {
    if (device_) return;
    deviceChosen_ = true;
    // Update counts this down: 2 becomes 1 at the first end of frame and 0 at the second, where
    // the device opens.
    framesUntilOpen_ = 2;
}

void AudioSystem::UseNoDevice(std::string_view why) {
    framesUntilOpen_ = -1;
    device_.reset();
    deviceChosen_ = true;
    if (!reported_) Debug::Log("audio: " + std::string(why) + "; sound is off");
    reported_ = true;
}

Handle<AudioClip> AudioSystem::AddClip(std::string name, std::shared_ptr<const SampleBuffer> samples) {
    RemoveClip(name);
    clips_.push_back(std::make_unique<AudioClip>(std::move(name), std::move(samples)));
    return clips_.back().get();
}

Handle<AudioClip> AudioSystem::AddClip(std::string name, std::size_t frames, AudioClip::Render render) {
    RemoveClip(name);
    clips_.push_back(std::make_unique<AudioClip>(std::move(name), frames, std::move(render)));
    return clips_.back().get();
}

void AudioSystem::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (device_) device_->SetPaused(paused);
}

Handle<AudioClip> AudioSystem::LoadClip(std::string name, const std::filesystem::path& file) {
    std::string why;
    auto samples = IsOgg(file) ? LoadOgg(file, why) : LoadWav(file, why);
    if (!samples) {
        Debug::LogWarning("audio: cannot load the clip '" + name + "' from '" + file.string() + "' (" + why + ")");
        return {};
    }
    return AddClip(std::move(name), std::move(samples));
}

Handle<AudioClip> AudioSystem::FindClip(std::string_view name) const {
    for (const auto& clip : clips_)
        if (clip->name() == name) return clip.get();
    return {};
}

void AudioSystem::RemoveClip(std::string_view name) {
    std::erase_if(clips_, [&](const std::unique_ptr<AudioClip>& clip) { return clip->name() == name; });
}

std::uint32_t AudioSystem::AddSource(AudioSource& source) {
    std::uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
        sources_[slot] = &source;
    } else {
        slot = static_cast<std::uint32_t>(sources_.size());
        sources_.emplace_back(&source);
        // Growing the voice table may move it in memory, so the sound thread must not be mixing
        // meanwhile.
        DeviceLock lock(device_.get());
        mixer_.Resize(sources_.size());
    }
    ++sourceCount_;
    // A reused voice still has the volume and loop flag of the slot's last source; the next
    // ApplyChanges overwrites them.
    dirty_ = true;
    return slot;
}

// Call it once per AddSource: a slot listed as free twice would be given to two sources.
void AudioSystem::RemoveSource(std::uint32_t slot) {
    if (slot >= sources_.size()) return;
    {
        DeviceLock lock(device_.get());
        Mixer::Voice& voice = mixer_.voice(slot);
        voice.playing = false;
        voice.clip.reset();
        voice.position = 0;
    }
    sources_[slot].Reset();
    freeSlots_.push_back(slot);
    --sourceCount_;
}

void AudioSystem::Update() {
    const double dt = context_.time().unscaledDeltaTime();
    for (const Handle<AudioSource>& handle : sources_) {
        AudioSource* s = handle.Get();
        // A source waiting to restart is not moved on, because its voice starts only in
        // ApplyChanges below; clock and voice then set off together.
        if (!s || !s->playing_ || s->restart_) continue;
        const AudioClip* clip = s->clip_.Get();
        if (!clip || clip->frames() == 0) {
            s->Stop();
            continue;
        }
        s->time_ += dt;
        const double length = clip->length();
        if (s->time_ < length) continue;
        if (s->loop_) {
            // A 0.5 s loop that reaches 1.2 s goes on from 0.2 s, so a long frame spanning several
            // passes keeps its place.
            s->time_ = std::fmod(s->time_, length);
        } else {
            // The voice ends by itself at the clip's end.
            s->playing_ = false;
            s->time_ = 0.0;
        }
    }
    if (dirty_) ApplyChanges();
    if (framesUntilOpen_ > 0 && --framesUntilOpen_ == 0) OpenDevice();
    if (soundOn()) RenderOneClip();
}

void AudioSystem::RenderOneClip() {
    for (const auto& clip : clips_)
        if (!clip->rendered()) {
            clip->samples();
            return;
        }
}

void AudioSystem::ApplyChanges() {
    const bool renders = rendersSound();
    // Clips made on first use are made before the device is locked, so the sound thread never waits for them.
    if (renders)
        for (const Handle<AudioSource>& handle : sources_)
            if (const AudioSource* s = handle.Get(); s && s->restart_)
                if (const AudioClip* clip = s->clip_.Get()) clip->samples();
    // Held over the whole loop, so the changes of one frame reach the mix together.
    DeviceLock lock(device_.get());
    for (std::size_t slot = 0; slot < sources_.size(); ++slot) {
        AudioSource* s = sources_[slot].Get();
        if (!s) continue;
        Mixer::Voice& voice = mixer_.voice(slot);
        // A restart outranks a stop when both are set.
        if (s->restart_) {
            const AudioClip* clip = s->clip_.Get();
            voice.clip = clip && renders ? clip->samples() : nullptr;
            voice.position = 0;
            voice.playing = voice.clip != nullptr;
        } else if (s->stop_) {
            // The voice keeps its clip, so the samples stay in memory until a restart replaces
            // them or RemoveSource lets go.
            voice.playing = false;
            voice.position = 0;
        }
        voice.volume = s->volume_;
        voice.loop = s->loop_;
        s->restart_ = s->stop_ = false;
    }
    dirty_ = false;
}

}  // namespace engine
