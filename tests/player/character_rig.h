#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/anim/animation_clip.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/core/engine_context.h"
#include "player/_animation_event.h"
#include "player/enemy_animation_controller.h"
#include "player/player_animation_controller.h"

namespace player_test {

inline std::shared_ptr<engine::AnimationClip> Clip(std::string name, float length, bool looping) {
    auto clip = std::make_shared<engine::AnimationClip>(std::move(name), length, looping);
    clip->AddPositionKey("", 0.0f, {});
    return clip;
}

// A controller with the names the game drives: bools "Run", "Attack", "Cheer", "Defense", "Shoot";
// triggers "BeHurt", "BeIdel", "BeRun"; states "Idel" (default), "Run", "Attack" (looping back to Idel at its
// end), "Shoot", "BeHurt", "Death", "Falling". The attack clip lasts 32/60 s. Transitions switch at once.
struct CharacterContent {
    std::shared_ptr<engine::AnimationClip> idel = Clip("Idel", 1.0f, true);
    std::shared_ptr<engine::AnimationClip> run = Clip("Run", 0.5f, true);
    std::shared_ptr<engine::AnimationClip> attack = Clip("Attack", 32.0f / 60.0f, false);
    std::shared_ptr<engine::AnimationClip> shoot = Clip("Shoot", 0.5f, false);
    std::shared_ptr<engine::AnimationClip> beHurt = Clip("BeHurt", 1.0f, false);
    std::shared_ptr<engine::AnimationClip> death = Clip("Death", 1.0f, false);
    std::shared_ptr<engine::AnimationClip> falling = Clip("Falling", 1.0f, false);
    std::shared_ptr<engine::AnimatorController> controller = std::make_shared<engine::AnimatorController>("Ninja");

    CharacterContent() {
        using engine::AnimatorConditionMode;
        auto& c = *controller;
        for (const char* name : {"Run", "Attack", "Cheer", "Defense", "Shoot"}) c.AddBool(name);
        for (const char* name : {"BeHurt", "BeIdel", "BeRun"}) c.AddTrigger(name);
        c.AddState("Idel", idel);
        c.AddState("Run", run);
        c.AddState("Attack", attack);
        c.AddState("Shoot", shoot);
        c.AddState("BeHurt", beHurt);
        c.AddState("Death", death);
        c.AddState("Falling", falling);
        c.AddTransition("Idel", "Attack", {{"Attack", AnimatorConditionMode::If}}).duration = 0.0f;
        auto& end = c.AddTransition("Attack", "Idel");
        end.hasExitTime = true;
        end.duration = 0.0f;
        c.AddAnyStateTransition("BeHurt", {{"BeHurt", AnimatorConditionMode::If}}).duration = 0.0f;
        c.AddTransition("BeHurt", "Idel", {{"BeIdel", AnimatorConditionMode::If}}).duration = 0.0f;
    }
};

// A character as the scene holds one: its controller behaviour on the root, the animator and the clip-event
// receiver on a child "Model".
template <class Wrapper>
struct Character {
    engine::GameObject* root;
    engine::GameObject* model;
    engine::Animator* animator;
    _AnimationEvent* receiver;
    Wrapper* wrapper;

    Character(engine::EngineContext& context, std::shared_ptr<engine::AnimatorController> controller,
              std::string name = "Ninja") {
        root = &context.CreateObject(std::move(name));
        model = &context.CreateObject("Model", &root->transform());
        animator = &model->AddComponent<engine::Animator>();
        animator->SetController(std::move(controller));
        receiver = &model->AddComponent<_AnimationEvent>();
        wrapper = &root->AddComponent<Wrapper>();
    }
};

}  // namespace player_test
