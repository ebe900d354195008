/*
 * Inspects an enemy template and gathers a readable line for each part it finds missing. The
 * root's own components come first, then the bodies shown at death, and last the clips that the
 * enemy's type puts events on. The helpers append to the same list, and a failed check does not
 * end the inspection, so one call reports several faults together.
 */
#include "enemy/enemy_template_check.h"

#include <memory>

#include "enemy/enemy_controller_base.h"
#include "enemy/enemy_fourth_type.h"
#include "enemy/enemy_second_type.h"
#include "enemy/enemy_third_type.h"
#include "framework/name_code.h"
#include "platform/anim/animation_clip.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/physics/ragdoll_controller.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/skinned_mesh_renderer.h"

namespace {

// The first clip of exactly this name, or null when there is no controller or no match. Empty clip
// slots are skipped. The pointer is borrowed from the controller and must not outlive it.
const engine::AnimationClip* ClipNamed(const engine::Animator& animator, std::string_view name) {
    const auto& controller = animator.controller();
    if (!controller) return nullptr;
    for (const auto& clip : controller->clips())
        if (clip && clip->name() == name) return clip.get();
    return nullptr;
}

// A state index of 0 is a valid find; only a negative one means the state is absent.
bool HasState(const engine::Animator& animator, std::string_view state) {
    const auto& controller = animator.controller();
    return controller && controller->FindState(state) >= 0;
}

// The parts of a dead body: a ragdoll, a skinned renderer, an animator with "Falling", and bodies for the last
// two kinds of body.
void CheckDeadBody(const engine::GameObject& body, const std::string& what, bool needsBodies,
                   std::vector<std::string>& out) {
    if (!body.GetComponentInChildren<engine::RagdollController>(true)) out.push_back(what + " has no ragdoll controller");
    if (!body.GetComponentInChildren<engine::SkinnedMeshRenderer>(true))
        out.push_back(what + " has no skinned mesh renderer");
    const auto* animator = body.GetComponentInChildren<engine::Animator>(true);
    // The null test must come first, because HasState takes a reference.
    if (!animator || !HasState(*animator, NameCode::Ani_Falling))
        out.push_back(what + " has no animator with the state \"Falling\"");
    if (needsBodies && !body.GetComponentInChildren<engine::RigidBody>(true))
        out.push_back(what + " has no rigid bodies");
}

// Looks one level down only, so a half nested deeper under the parent counts as missing. Of
// several children with the same name the first is taken.
const engine::GameObject* DirectChild(const engine::GameObject& parent, std::string_view name) {
    const engine::Transform& t = parent.transform();
    for (int i = 0; i < t.childCount(); ++i)
        if (t.GetChild(i).gameObject().name() == name) return &t.GetChild(i).gameObject();
    return nullptr;
}

// The attack clip `clipName` exists and is at least `time` long.
void CheckClip(const engine::Animator* animator, std::string_view clipName, float time,
               std::vector<std::string>& out) {
    // A missing animator ends up as a missing clip here, so such a template gets this line besides
    // the one about the animator itself.
    const engine::AnimationClip* clip = animator ? ClipNamed(*animator, clipName) : nullptr;
    if (!clip) {
        out.push_back("the animator has no clip \"" + std::string(clipName) + "\"");
        return;
    }
    // A clip exactly as long as the event time passes: for an event at 0.8 s, a clip of 0.8 s is
    // accepted and one of 0.7 s is reported.
    if (clip->length() < time)
        out.push_back("the clip \"" + std::string(clipName) + "\" (" + std::to_string(clip->length()) +
                      " s) is shorter than its event time " + std::to_string(time) + " s");
}

}  // namespace

std::vector<std::string> CheckEnemyTemplate(const engine::GameObject& root) {
    std::vector<std::string> out;
    // Asked for by the base class, so one lookup serves every enemy type; the casts further down
    // tell the types apart.
    const auto* controller = root.GetComponent<EnemyController_Base>();
    if (!controller) out.push_back("no enemy controller on its root");
    if (!root.GetComponent<CheckEnemyDistance>()) out.push_back("no distance sensor on its root");
    if (!root.GetComponent<EnemyAnimationController>()) out.push_back("no animation wrapper on its root");
    const auto* box = root.GetComponent<engine::BoxCollider>();
    if (!box || !box->isTrigger()) out.push_back("no trigger box collider on its root");
    if (!root.GetComponent<engine::PathAgent>()) out.push_back("no path agent on its root");
    if (!root.GetComponent<engine::DestinationSetter>()) out.push_back("no destination setter on its root");
    if (!root.CompareTag(NameCode::Enemy)) out.push_back("its root is not tagged \"Enemy\"");
    if (root.layer() != NameCode::LayerEnemy) out.push_back("its root is not on the enemy layer (9)");
    if (!root.GetComponentInChildren<_AnimationEvent>(true)) out.push_back("no clip-event receiver");

    const auto* pieces = root.GetComponentInChildren<Enemy_Base>(true);
    // The halves are searched for under this object, so without it one line stands for both.
    if (!pieces) {
        out.push_back("no death halves (Enemy_Base)");
    } else {
        for (std::string_view half : {NameCode::Ninja_Dead_Up, NameCode::Ninja_Dead_Down}) {
            const engine::GameObject* o = DirectChild(pieces->gameObject(), half);
            if (!o)
                out.push_back("no half \"" + std::string(half) + "\"");
            else
                CheckDeadBody(*o, "the half \"" + std::string(half) + "\"", true, out);
        }
    }
    // The replacement is a field of the controller, so it can't be looked up without one; that
    // absence has its own line already.
    if (controller) {
        const engine::GameObject* replacement = controller->replaceEnemy.Get();
        if (!replacement)
            out.push_back("no replaceEnemy body");
        else
            CheckDeadBody(*replacement, "the replaceEnemy body", false, out);
    }

    const auto* animator = root.GetComponentInChildren<engine::Animator>(true);
    if (!animator || !animator->controller()) out.push_back("no animator with a controller");
    // A dynamic_cast of a null controller gives null, so the checks by type are skipped without a
    // further test. The clip is named by its constant because clipName is filled in OnCreate,
    // which has not run on this instance.
    if (dynamic_cast<const Enemy_SecondType*>(controller))
        CheckClip(animator, NameCode::Ani_Attack, controller->insertClipTime, out);
    // The fourth type derives from the third, so it passes here as well and needs both the throw
    // clip and, below, the hurt clip.
    if (dynamic_cast<const Enemy_ThirdType*>(controller)) {
        CheckClip(animator, NameCode::Ani_Shoot, controller->insertClipTime, out);
        if (!static_cast<const Enemy_ThirdType*>(controller)->shootDartPoint) out.push_back("no shootDartPoint");
    }
    if (dynamic_cast<const Enemy_FourthType*>(controller))
        CheckClip(animator, NameCode::Ani_BeHurt, Enemy_FourthType::kBeHurtFinishTime, out);
    return out;
}
