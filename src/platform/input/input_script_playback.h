#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/input/input_event.h"
#include "platform/input/input_script.h"

namespace engine {

// Plays the entries of an input script frame by frame, making each event as it falls due: a drag's moves are
// made one frame at a time, never all at once. Holds the entries shared with the script, and besides them only
// the entries under way (a drag, a tap or key waiting for its release). The cost of a frame grows with the events
// due in it, not with the length of the script.
class InputScriptPlayback {
public:
    using Emit = std::function<void(std::int64_t frame, const InputEvent& event)>;
    // Takes the entries that are no input event: a "release" and a "screen".
    using Control = std::function<void(const InputScript::Entry& entry)>;

    explicit InputScriptPlayback(std::shared_ptr<const InputScript::Entries> entries);

    // Hands `emit` every event due at or before `frame` that it was not handed yet: by frame, and within one
    // frame in the order of the entries in the script (a drag's last move before its lift). Entries that are no
    // event go to `control` in their place, or are passed over without one.
    void Play(std::int64_t frame, const Emit& emit, const Control& control = {});

    // Whether every event has been handed out.
    bool done() const { return next_ == entries_->size() && underWay_.empty(); }

private:
    // An entry that has begun: the frame of its next event and which of its events that is (0 the first).
    struct UnderWay {
        std::int64_t frame;
        std::int32_t order;
        std::int32_t step;
        std::size_t entry;
    };
    static bool Later(const UnderWay& a, const UnderWay& b);
    // Hands out the events of `at`'s step; answers whether the entry has more to come.
    bool EmitStep(UnderWay& at, const Emit& emit, const Control& control) const;

    std::shared_ptr<const InputScript::Entries> entries_;
    std::size_t next_ = 0;            // the first entry not yet begun
    std::vector<UnderWay> underWay_;  // a heap, the earliest (frame, order) on top
};

}  // namespace engine
