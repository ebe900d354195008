#include "player/animator_controller.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "platform/core/context_resets.h"
#include "platform/core/debug.h"

namespace {

// The shortest decimal text that reads back as the same float.
std::string ShortestText(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}

ClipEventRecord* FindRecord(const engine::AnimationClip& clip) {
    for (auto& record : AnimatorController::aniEvent_Dic)
        if (record.clip.Get() == &clip) return &record;
    return nullptr;
}

}  // namespace

engine::AnimationEvent AnimatorController::m_aniEvent;
std::vector<ClipEventRecord> AnimatorController::aniEvent_Dic;
const bool AnimatorController::resetsWithContext = engine::ContextResets::Add(&AnimatorController::ResetState);

void AnimatorController::ResetState() {
    // A clip that outlives its context (a shared asset) still carries what was installed into it: its record
    // stays, so that the new context does not install the same event twice.
    std::erase_if(aniEvent_Dic, [](const ClipEventRecord& r) { return !r.clip; });
    m_aniEvent = engine::AnimationEvent{};
}

void AnimatorController::AddAnimatorEvent(engine::Animator* animator, std::string_view clipName,
                                          const AniEventMessage& message) {
    const std::shared_ptr<engine::AnimationClip> clip = GetAnimationClip(animator, clipName);
    if (!clip) {
        engine::Debug::Log("The clip is null!!!");
        return;
    }
    // Before the clip's start (or no number at all) the event could never fire: say so rather than keep it.
    if (!(message.interTime >= 0.0f)) {
        engine::Debug::Log(clip->name() + ": the clip event " + message.funcName + " at " +
                           ShortestText(message.interTime) + " s lies before the start of the clip");
        return;
    }
    if (clip->length() < message.interTime) {
        engine::Debug::Log(clip->name() + "---------Time:  " + ShortestText(clip->length()));
        engine::Debug::Log("传入的时间比AnimationClip的动画时间长");
        return;
    }
    if (!AddAnimationEventToDic(clip, message)) return;
    m_aniEvent.functionName = message.funcName;
    m_aniEvent.time = message.interTime;
    clip->AddEvent(m_aniEvent);
    animator->Rebind();
}

bool AnimatorController::AddAnimationEventToDic(const std::shared_ptr<engine::AnimationClip>& clip,
                                                const AniEventMessage& message) {
    if (!clip) return false;
    if (ClipEventRecord* record = FindRecord(*clip)) {
        if (std::find(record->messages.begin(), record->messages.end(), message) != record->messages.end())
            return false;
        // Every animator of the clip hears each of its events: one name at two times calls its action twice
        // per pass, for every character that shares the clip.
        for (const AniEventMessage& held : record->messages)
            if (held.funcName == message.funcName)
                engine::Debug::LogWarning(clip->name() + ": the clip event " + message.funcName + " at " +
                                          ShortestText(message.interTime) + " s joins the one at " +
                                          ShortestText(held.interTime) + " s; it will fire at both");
        record->messages.push_back(message);
        return true;
    }
    // Records of clips that no longer exist can never match again; dropping them keeps the record small.
    std::erase_if(aniEvent_Dic, [](const ClipEventRecord& r) { return !r.clip; });
    aniEvent_Dic.push_back({engine::Handle<engine::AnimationClip>(clip.get()), {message}});
    return true;
}

std::shared_ptr<engine::AnimationClip> AnimatorController::GetAnimationClip(const engine::Animator* animator,
                                                                            std::string_view clipName) {
    if (!animator || !animator->controller()) return nullptr;
    for (const auto& clip : animator->controller()->clips())
        if (clip && clip->name() == clipName) return clip;
    return nullptr;
}

void AnimatorController::ClearClipEvent(const std::shared_ptr<engine::AnimationClip>& clip) {
    if (!clip) return;
    clip->ClearEvents();
    std::erase_if(aniEvent_Dic, [&](const ClipEventRecord& r) { return r.clip.Get() == clip.get(); });
}

void AnimatorController::ClearAllClipEvent(const engine::Animator* animator) {
    if (animator && animator->controller())
        for (const auto& clip : animator->controller()->clips()) ClearClipEvent(clip);
    engine::Debug::Log("Clear All Clip Event!");
}
