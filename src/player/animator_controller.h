#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/anim/animation_clip.h"
#include "platform/anim/animation_event.h"
#include "platform/anim/animator.h"
#include "player/ani_event_message.h"
#include "player/clip_event_record.h"

// Installs clip events into the clips of a character's animator at run time. Clips are shared by every
// animator that runs their controller, so the first character of a kind installs an event and every
// later request for the same clip, time and name is refused: the clip already fires it for all of them.
// Static members only; main thread only (every caller runs in a start step). Not the animator's state machine
// asset: game code always names that one engine::AnimatorController.
class AnimatorController {
public:
    AnimatorController() = delete;

    // Installs `message` into the clip named `clipName` (exactly, letter case included) of the controller
    // the animator runs, then rebinds the animator. A missing clip, a time beyond the clip's length and a
    // time below 0 (or not a number) are reported by log lines and install and record nothing. A second
    // message with another time or name for a clip is installed beside the first, so one clip shared by two
    // kinds of character carries both events; one function name at a second time is installed too, with a
    // warning (it then fires twice per pass).
    static void AddAnimatorEvent(engine::Animator* animator, std::string_view clipName, const AniEventMessage& message);
    // Records `message` for `clip`; true when the caller is to install it, false when the clip already
    // holds an equal message (same time, same name).
    static bool AddAnimationEventToDic(const std::shared_ptr<engine::AnimationClip>& clip,
                                       const AniEventMessage& message);
    // The first clip of the animator's controller named exactly `clipName`, or null.
    static std::shared_ptr<engine::AnimationClip> GetAnimationClip(const engine::Animator* animator,
                                                                   std::string_view clipName);
    // Removes every clip event of the clip and forgets what was installed into it, so that a cleared
    // event can be installed again.
    static void ClearClipEvent(const std::shared_ptr<engine::AnimationClip>& clip);
    // ClearClipEvent for every clip of the animator's controller, then the log line "Clear All Clip Event!".
    static void ClearAllClipEvent(const engine::Animator* animator);

    // The one clip-event object, reused for every installation; the clip keeps its own copy.
    static engine::AnimationEvent m_aniEvent;
    // The record of installed events, by clip object; it lives for the whole run of a context, and for as long
    // as its clip where a clip outlives the context.
    static std::vector<ClipEventRecord> aniEvent_Dic;

private:
    // For each new context: forgets the clips that are gone.
    static void ResetState();
    static const bool resetsWithContext;
};
