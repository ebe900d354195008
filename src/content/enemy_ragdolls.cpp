#include "content/enemy_ragdolls.h"

#include <string>

#include "framework/name_code.h"
#include "platform/core/engine_context.h"
#include "platform/anim/animator.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/joint.h"
#include "platform/physics/ragdoll_controller.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"

using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector3;

namespace {

struct DeadMaterials {
    std::shared_ptr<engine::Material> body, trim, skin;
};

// A fresh material for one dead body, used by all of its parts: shown only once dead, so the grey of its first
// skinned part greys all of it. The body colour stands until the grey is set.
DeadMaterials MakeDeadMaterials(EnemyKind kind) {
    auto m = EnemyMaterial("DeadBody", PaletteOf(kind).body);
    return {m, m, m};
}

// One bone: a rigid body with a box collider at `at`, drawn by a box of the same size.
GameObject& BoxBone(GameObject& parent, const std::string& name, const Vector3& at, const Vector3& size, float mass,
                    std::shared_ptr<engine::Material> material, bool skinned) {
    GameObject& bone = parent.context().CreateObject(name, &parent.transform());
    bone.transform().SetLocalPosition(at);
    bone.AddComponent<engine::RigidBody>(mass);
    bone.AddComponent<engine::BoxCollider>(size);
    EnemyPart(bone, "Mesh", PrimitiveType::Box, {}, size, std::move(material), skinned);
    return bone;
}

GameObject& HeadBone(GameObject& parent, const Vector3& at, const DeadMaterials& m) {
    GameObject& bone = parent.context().CreateObject("Head", &parent.transform());
    bone.transform().SetLocalPosition(at);
    bone.AddComponent<engine::RigidBody>(0.5f);
    bone.AddComponent<engine::SphereCollider>(0.3f);
    EnemyPart(bone, "Skull", PrimitiveType::Sphere, {}, {0.62f, 0.62f, 0.62f}, m.body);
    EnemyPart(bone, "Face", PrimitiveType::Box, {0.0f, 0.0f, 0.22f}, {0.5f, 0.2f, 0.2f}, m.skin);
    return bone;
}

// Joins `child` to `parent` at `anchor` (in the child's axes), twisting about `axis`.
void Join(GameObject& child, GameObject& parent, const Vector3& anchor, const Vector3& axis, float swing,
          float twist) {
    auto& joint = child.AddComponent<engine::Joint>();
    joint.SetConnectedBody(parent.GetComponent<engine::RigidBody>());
    joint.SetAnchor(anchor);
    joint.SetAxis(axis);
    joint.SetLimits(swing, twist);
}

GameObject& DeadBody(GameObject& parent, std::string_view name,
                     const std::shared_ptr<engine::AnimatorController>& deadAnimator) {
    GameObject& o = parent.context().CreateObject(std::string(name), &parent.transform());
    o.AddComponent<engine::Animator>().SetController(deadAnimator);
    o.AddComponent<engine::RagdollController>(engine::RagdollState::Alive);
    return o;
}

// The chest with both arms on it, and the head on a joint above.
void UpperBody(GameObject& half, const DeadMaterials& m) {
    GameObject& chest = BoxBone(half, "Chest", {0.0f, 1.05f, 0.0f}, {0.62f, 0.5f, 0.42f}, 1.0f, m.body, true);
    for (const float side : {-1.0f, 1.0f})
        EnemyPart(chest, side < 0.0f ? "ArmL" : "ArmR", PrimitiveType::Box, {side * 0.4f, -0.05f, 0.0f},
                  {0.17f, 0.5f, 0.17f}, m.body);
    GameObject& head = HeadBone(half, {0.0f, 1.5f, 0.0f}, m);
    Join(head, chest, {0.0f, -0.3f, 0.0f}, {0.0f, 1.0f, 0.0f}, 35.0f, 25.0f);
}

// The hips, and the legs hanging from them.
void LowerBody(GameObject& half, const DeadMaterials& m) {
    GameObject& hips = BoxBone(half, "Hips", {0.0f, 0.7f, 0.0f}, {0.6f, 0.2f, 0.42f}, 1.0f, m.trim, true);
    for (const float side : {-1.0f, 1.0f}) {
        GameObject& leg = BoxBone(half, side < 0.0f ? "LegL" : "LegR", {side * 0.16f, 0.3f, 0.0f},
                                  {0.22f, 0.58f, 0.24f}, 0.5f, m.trim, false);
        Join(leg, hips, {0.0f, 0.32f, 0.0f}, {0.0f, 1.0f, 0.0f}, 40.0f, 15.0f);
    }
}

}  // namespace

void BuildDeathHalves(GameObject& model, EnemyKind kind,
                      const std::shared_ptr<engine::AnimatorController>& deadAnimator) {
    const DeadMaterials up = MakeDeadMaterials(kind);
    UpperBody(DeadBody(model, NameCode::Ninja_Dead_Up, deadAnimator), up);
    const DeadMaterials down = MakeDeadMaterials(kind);
    LowerBody(DeadBody(model, NameCode::Ninja_Dead_Down, deadAnimator), down);
}

GameObject& BuildReplacementBody(GameObject& root, EnemyKind kind,
                                 const std::shared_ptr<engine::AnimatorController>& deadAnimator) {
    const DeadMaterials m = MakeDeadMaterials(kind);
    GameObject& body = DeadBody(root, "ReplaceEnemy", deadAnimator);
    UpperBody(body, m);
    LowerBody(body, m);
    GameObject& chest = body.transform().Find("Chest")->gameObject();
    GameObject& hips = body.transform().Find("Hips")->gameObject();
    Join(hips, chest, {0.0f, 0.18f, 0.0f}, {0.0f, 1.0f, 0.0f}, 30.0f, 20.0f);
    return body;
}
