/*
 * Replaces a killed enemy by two ragdoll halves. OnStart finds the halves by name, readies them
 * and hides them; EnemyDead shows them, moves them out of this object and starts one push routine
 * for each; EnemyDeadHide later shrinks them away. Either half may be missing, so every step
 * checks its handle. The pushes share one list of bodies, which a routine takes and gives back
 * without waiting in between.
 */
#include "enemy/enemy_base.h"

#include <utility>
#include <vector>

#include "framework/name_code.h"
#include "framework/search_utils.h"
#include "level/level_manager.h"
#include "platform/anim/animator.h"
#include "platform/physics/force_mode.h"
#include "platform/physics/ragdoll_controller.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/tween/sequence.h"
#include "platform/tween/transform_tweens.h"

namespace {

// The bodies of the half being pushed, shared by all enemies: each enemy dies once a level, so a list of its own
// would be new at every push.
std::vector<engine::RigidBody*> pushedBodies;

// Looks at immediate children only, so a part of the same name deeper in the model is not found.
// The first match wins, and null means there is none.
engine::GameObject* DirectChild(const engine::Transform& parent, std::string_view name) {
    for (int i = 0; i < parent.childCount(); ++i) {
        engine::Transform& child = parent.GetChild(i);
        if (child.gameObject().name() == name) return &child.gameObject();
    }
    return nullptr;
}

}  // namespace

void Enemy_Base::OnCreate() {
    // Built with a level: the pushes of both halves run at once at the death.
    LevelManager* levels = LevelManager::Instance();
    if (!levels) return;
    // The call is virtual, so the routine announced is that of the actual enemy class, one for
    // each half present.
    for (const std::string_view name : {NameCode::Ninja_Dead_Up, NameCode::Ninja_Dead_Down})
        if (engine::GameObject* half = DirectChild(transform(), name))
            levels->NeedRoutine(EnemyAddForce(engine::Handle<engine::GameObject>(half), engine::Vector3::zero, 0.0f));
}

void Enemy_Base::OnStart() {
    ninja_Dead_Up = DirectChild(transform(), NameCode::Ninja_Dead_Up);
    ninja_Dead_Down = DirectChild(transform(), NameCode::Ninja_Dead_Down);
    // Only halves that exist are counted: a parent with 12 children and an enemy with both halves
    // ask for room for 14.
    int halves = 0;
    for (engine::GameObject* half : {ninja_Dead_Up.Get(), ninja_Dead_Down.Get()}) {
        if (!half) continue;
        ReadyDeathBody(*half);
        half->SetActive(false);
        ++halves;
    }
    // The halves join the parent at the death.
    if (engine::Transform* parent = transform().parent()) parent->ReserveChildren(parent->childCount() + halves);
}

void Enemy_Base::ReadyDeathBody(engine::GameObject& body) {
    if (auto* ragdoll = body.GetComponentInChildren<engine::RagdollController>(true))
        ragdoll->SetState(engine::RagdollState::Alive);
    if (auto* animator = body.GetComponentInChildren<engine::Animator>(true)) animator->Rebind();
}

void Enemy_Base::EnemyDead(const engine::Vector3& direction, float force) {
    engine::Transform* parent = transform().parent();
    // The halves must leave this object before it is scaled to zero below, or they would shrink
    // with it.
    for (engine::GameObject* half : {ninja_Dead_Up.Get(), ninja_Dead_Down.Get()}) {
        if (!half) continue;
        half->SetActive(true);
        half->transform().SetParent(parent, true);
    }
    // The object is shrunk, not switched off: the routines of both halves are started on this
    // behaviour right after.
    transform().SetLocalScale(engine::Vector3::zero);
    if (engine::GameObject* up = ninja_Dead_Up.Get()) ShowHalf(*up, direction, force);
    if (engine::GameObject* down = ninja_Dead_Down.Get()) ShowHalf(*down, direction, force);
}

void Enemy_Base::ShowHalf(engine::GameObject& half, const engine::Vector3& direction, float force) {
    if (auto* skin = half.GetComponentInChildren<engine::SkinnedMeshRenderer>())
        SearchUtils::ChangeMatColor(skin->materials, kDeadGrey);
    StartCoroutine(EnemyAddForce(half, direction, force));
}

// The arguments are taken by value because the routine outlives its caller: references would point
// at dead objects once the wait is over.
engine::Routine Enemy_Base::EnemyAddForce(engine::Handle<engine::GameObject> obj, engine::Vector3 direction,
                                          float force) {
    if (engine::GameObject* half = obj.Get())
        if (auto* animator = half->GetComponentInChildren<engine::Animator>())
            animator->CrossFade(NameCode::Ani_Falling, 0.02f);
    co_await engine::WaitForSeconds{kPushWait};
    // Looked up again after the wait, since the half may have been destroyed meanwhile.
    engine::GameObject* half = obj.Get();
    if (!half) co_return;
    // The list's room is kept from push to push (a push from inside this one would make a list of its own).
    std::vector<engine::RigidBody*> bodies = std::move(pushedBodies);
    // The list still holds the bodies of the previous push; clearing drops those pointers but
    // keeps the room.
    bodies.clear();
    half->GetComponentsInChildren(bodies);
    for (engine::RigidBody* body : bodies)
        body->AddExplosionForce(force, direction, kPushRadius, kPushUpwards, engine::ForceMode::VelocityChange);
    // Handing the list back gives the next push its capacity. No wait may be put between taking
    // and returning it, or pushes would overlap and lose that room.
    pushedBodies = std::move(bodies);
}

void Enemy_Base::EnemyDeadHide() {
    engine::GameObject* up = ninja_Dead_Up.Get();
    engine::GameObject* down = ninja_Dead_Down.Get();
    for (engine::GameObject* half : {up, down}) {
        if (!half) continue;
        // The ragdolls are switched off before the tweens begin to scale their halves.
        for (auto* ragdoll : half->GetComponentsInChildren<engine::RagdollController>(true)) ragdoll->SetEnabled(false);
    }
    engine::Sequence sequence = engine::NewSequence(context());
    // The callback runs when a tween ends, so it holds a handle and does nothing if the object has
    // gone by then.
    const engine::Handle<engine::GameObject> self = gameObject();
    auto hide = [self] {
        if (engine::GameObject* o = self.Get()) o->SetActive(false);
    };
    if (up) sequence.Append(engine::TweenLocalScale(up->transform(), engine::Vector3::zero, kHideSeconds).OnComplete(hide));
    // Join runs this beside the upper half's tween, so both finish after 1 s instead of 2. Each
    // calls hide, and the second call finds the object already hidden. The halves left this object
    // at the death, so it is their zero scale that removes them from view.
    if (down)
        sequence.Join(engine::TweenLocalScale(down->transform(), engine::Vector3::zero, kHideSeconds).OnComplete(hide));
}
