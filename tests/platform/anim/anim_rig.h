#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/anim/animation_clip.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/core/behaviour.h"
#include "platform/core/engine_context.h"

namespace anim_test {

// Records every message its object receives, with the frame it arrived in.
class MessageLog : public engine::Behaviour {
public:
    struct Entry {
        std::string message;
        std::int64_t frame;
    };
    std::vector<Entry> received;
    std::function<void(std::string_view)> onMessage;

    std::vector<std::int64_t> FramesOf(std::string_view message) const {
        std::vector<std::int64_t> frames;
        for (const auto& e : received)
            if (e.message == message) frames.push_back(e.frame);
        return frames;
    }

protected:
    bool OnMessage(std::string_view message) override {
        received.push_back({std::string(message), context().time().frameCount()});
        if (onMessage) onMessage(message);
        return true;
    }
};

// A clip that holds the local position of `path` at `value` for its whole length.
inline std::shared_ptr<engine::AnimationClip> HoldClip(std::string name, float length, bool looping,
                                                       std::string_view path, engine::Vector3 value) {
    auto clip = std::make_shared<engine::AnimationClip>(std::move(name), length, looping);
    clip->AddPositionKey(path, 0.0f, value);
    clip->AddPositionKey(path, length, value);
    return clip;
}

// A character's controller with the game's names: bools "Run", "Attack", "Cheer"; triggers "BeHurt", "BeIdel",
// "BeRun"; states "Idel" (default), "Run", "Attack", "BeHurt", "Death", each holding "Body" at its own place.
// Transitions: Idel <-> Run on "Run"; Idel or Run -> Attack on "Attack"; Attack -> Idel at its end; any state
// -> BeHurt on "BeHurt"; BeHurt -> Idel on "BeIdel", -> Run on "BeRun". All switch at once.
struct NinjaRig {
    std::shared_ptr<engine::AnimationClip> idel = HoldClip("Idel", 1.0f, true, "Body", {0, 1, 0});
    std::shared_ptr<engine::AnimationClip> run = HoldClip("Run", 0.5f, true, "Body", {0, 1, 2});
    std::shared_ptr<engine::AnimationClip> attack = HoldClip("Attack", 0.5f, false, "Body", {1, 1, 0});
    std::shared_ptr<engine::AnimationClip> beHurt = HoldClip("BeHurt", 1.0f, false, "Body", {0, 0, 0});
    std::shared_ptr<engine::AnimationClip> death = HoldClip("Death", 1.0f, false, "Body", {0, -1, 0});
    std::shared_ptr<engine::AnimatorController> controller = std::make_shared<engine::AnimatorController>("Ninja");

    engine::AnimatorTransition* idelToRun = nullptr;

    NinjaRig() {
        using engine::AnimatorConditionMode;
        auto& c = *controller;
        c.AddBool("Run");
        c.AddBool("Attack");
        c.AddBool("Cheer");
        c.AddTrigger("BeHurt");
        c.AddTrigger("BeIdel");
        c.AddTrigger("BeRun");
        c.AddState("Idel", idel);
        c.AddState("Run", run);
        c.AddState("Attack", attack);
        c.AddState("BeHurt", beHurt);
        c.AddState("Death", death);
        idelToRun = &c.AddTransition("Idel", "Run", {{"Run", AnimatorConditionMode::If}});
        Instant(*idelToRun);
        Instant(c.AddTransition("Run", "Idel", {{"Run", AnimatorConditionMode::IfNot}}));
        Instant(c.AddTransition("Idel", "Attack", {{"Attack", AnimatorConditionMode::If}}));
        Instant(c.AddTransition("Run", "Attack", {{"Attack", AnimatorConditionMode::If}}));
        auto& end = c.AddTransition("Attack", "Idel");
        end.hasExitTime = true;
        Instant(end);
        Instant(c.AddAnyStateTransition("BeHurt", {{"BeHurt", AnimatorConditionMode::If}}));
        Instant(c.AddTransition("BeHurt", "Idel", {{"BeIdel", AnimatorConditionMode::If}}));
        Instant(c.AddTransition("BeHurt", "Run", {{"BeRun", AnimatorConditionMode::If}}));
    }

    static void Instant(engine::AnimatorTransition& t) { t.duration = 0.0f; }
};

// A character object "Ninja" with a child "Body", an animator running `controller` and a message log.
struct Character {
    engine::GameObject* object;
    engine::Transform* body;
    engine::Animator* animator;
    MessageLog* log;

    Character(engine::EngineContext& context, std::shared_ptr<engine::AnimatorController> controller,
              std::string name = "Ninja") {
        object = &context.CreateObject(std::move(name));
        body = &context.CreateObject("Body", &object->transform()).transform();
        animator = &object->AddComponent<engine::Animator>();
        animator->SetController(std::move(controller));
        log = &object->AddComponent<MessageLog>();
    }
    std::string_view state() const { return animator->GetCurrentAnimatorStateInfo().name(); }
};

}  // namespace anim_test
