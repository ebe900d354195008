/*
 * Assembles the arena's bodies from code and fixed tables. The controllers' clips move parts by
 * path, so they rely on the object tree that AddFigure makes under the animated root. Deaths and
 * crate pieces are physics trees, and the reset functions put their parts back by child index,
 * from the same tables or corner rule that first placed them. Building and resetting therefore
 * depend on one child order.
 */
#include "stress_arena_bodies.h"

#include <array>
#include <string>

#include "platform/anim/animation_clip.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/joint.h"
#include "platform/physics/ragdoll_controller.h"
#include "platform/physics/rigid_body.h"
#include "stress_arena_layout.h"

namespace stress_arena {

namespace {

using engine::Quaternion;
using engine::Vector3;

// These names are also the last step of the clip paths in FigureClip, such as "Body/LegL"; a name
// changed in only one place leaves that part without animation.
constexpr const char* kFigureParts[] = {"Torso", "Head", "LegL", "LegR"};

// A looping clip: the legs swing by `swing` degrees, the torso bobs by `bob` metres.
std::shared_ptr<engine::AnimationClip> FigureClip(const char* name, float length, float swing, float bob) {
    // Five keys at quarters of the length carry the phases 0, 1, 0, -1, 0; the last equals the
    // first, so the loop closes without a jump. In the run clip (0.6 s, swing 35) LegL is at 35
    // degrees at 0.15 s and at -35 at 0.45 s, LegR the opposite. The torso rises at both odd keys,
    // so it bobs twice per leg cycle.
    auto clip = std::make_shared<engine::AnimationClip>(name, length, true);
    for (int key = 0; key <= 4; ++key) {
        const float t = length * static_cast<float>(key) / 4.0f;
        const float phase = key % 4 == 1 ? 1.0f : key % 4 == 3 ? -1.0f : 0.0f;
        clip->AddPositionKey("Body/Torso", t, {0, 1.1f + bob * (key % 2 == 0 ? 0.0f : 1.0f), 0});
        clip->AddRotationKey("Body/Head", t, Quaternion::Euler(0, 10.0f * phase, 0));
        clip->AddRotationKey("Body/LegL", t, Quaternion::Euler(swing * phase, 0, 0));
        clip->AddRotationKey("Body/LegR", t, Quaternion::Euler(-swing * phase, 0, 0));
    }
    return clip;
}

// One box of a ragdoll half: where it stands (its centre, relative to the feet), its size, and the part it
// hangs from (-1: the half's root part).
struct PartShape {
    const char* name;
    Vector3 centre;
    Vector3 size;
    // An index into the same table, lower than the part's own: BuildHalf takes the parent's body
    // from those already made.
    int parent;
};

// Parts of one half, each joined at its edge toward its parent. Boxes of one half leave small gaps, so that
// parts not joined to each other start apart.
constexpr std::array<PartShape, 6> kUpper{{
    {"Chest", {0, 1.30f, 0}, {0.40f, 0.35f, 0.25f}, -1},
    {"Head", {0, 1.62f, 0}, {0.22f, 0.22f, 0.22f}, 0},
    {"UpperArmL", {-0.30f, 1.30f, 0}, {0.10f, 0.30f, 0.10f}, 0},
    {"LowerArmL", {-0.30f, 0.98f, 0}, {0.09f, 0.30f, 0.09f}, 2},
    {"UpperArmR", {0.30f, 1.30f, 0}, {0.10f, 0.30f, 0.10f}, 0},
    {"LowerArmR", {0.30f, 0.98f, 0}, {0.09f, 0.30f, 0.09f}, 4},
}};
// No joint links this half to kUpper, so the two can come apart: the abdomen's top at 1.095 m ends
// 0.03 m below the chest's underside at 1.125 m.
constexpr std::array<PartShape, 6> kLower{{
    {"Pelvis", {0, 0.85f, 0}, {0.30f, 0.15f, 0.20f}, -1},
    {"Abdomen", {0, 1.02f, 0}, {0.30f, 0.15f, 0.20f}, 0},
    {"ThighL", {-0.09f, 0.58f, 0}, {0.12f, 0.36f, 0.12f}, 0},
    {"ShinL", {-0.09f, 0.20f, 0}, {0.10f, 0.36f, 0.10f}, 2},
    {"ThighR", {0.09f, 0.58f, 0}, {0.12f, 0.36f, 0.12f}, 0},
    {"ShinR", {0.09f, 0.20f, 0}, {0.10f, 0.36f, 0.10f}, 4},
}};

void BuildHalf(engine::GameObject& death, const char* name, const std::array<PartShape, 6>& parts) {
    engine::EngineContext& context = death.context();
    engine::GameObject& half = context.CreateObject(name, &death.transform());
    std::array<engine::RigidBody*, 6> bodies{};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const PartShape& shape = parts[i];
        engine::GameObject& part = context.CreateObject(shape.name, &half.transform());
        part.SetLayer(kDebrisLayer);
        part.transform().SetLocalPosition(shape.centre);
        part.AddComponent<engine::BoxCollider>(shape.size);
        bodies[i] = &part.AddComponent<engine::RigidBody>(1.0f);
        if (shape.parent < 0) continue;
        const PartShape& parent = parts[static_cast<std::size_t>(shape.parent)];
        auto& joint = part.AddComponent<engine::Joint>();
        joint.SetConnectedBody(bodies[static_cast<std::size_t>(shape.parent)]);
        // Joined at the middle of the gap between the part and its parent, twisting about the line between them.
        const Vector3 toParent = parent.centre - shape.centre;
        // Half the offset between the centres, measured from the part's own: LowerArmL (0.98 m)
        // under UpperArmL (1.30 m) gets an anchor 0.16 m up, at 1.14 m, between its top at 1.13 m
        // and the upper arm's end at 1.15 m.
        joint.SetAnchor(toParent * 0.5f);
        joint.SetAxis(toParent.Normalized());
        joint.SetLimits(45.0f, 20.0f);
    }
    half.AddComponent<engine::RagdollController>(engine::RagdollState::Active);
}

void Place(engine::Transform& t, const Vector3& localPosition) {
    t.SetLocalPosition(localPosition);
    t.SetLocalRotation(Quaternion::identity);
}

// Child i is taken to be parts[i], the order in which BuildHalf creates them; the loop stops at
// the shorter of the two.
void ResetHalf(engine::Transform& half, const std::array<PartShape, 6>& parts) {
    Place(half, Vector3::zero);
    for (int i = 0; i < static_cast<int>(parts.size()) && i < half.childCount(); ++i)
        Place(half.GetChild(i), parts[static_cast<std::size_t>(i)].centre);
}

}  // namespace

std::shared_ptr<engine::AnimatorController> MakeRunnerController() {
    auto controller = std::make_shared<engine::AnimatorController>("Runner");
    controller->AddState("Run", FigureClip("Run", 0.6f, 35.0f, 0.05f));
    return controller;
}

std::shared_ptr<engine::AnimatorController> MakeChaserController() {
    auto controller = std::make_shared<engine::AnimatorController>("Chaser");
    controller->AddBool("Run");
    controller->AddState("Idle", FigureClip("Idle", 1.0f, 3.0f, 0.02f));
    controller->AddState("Run", FigureClip("Run", 0.6f, 35.0f, 0.05f));
    auto& toRun = controller->AddTransition("Idle", "Run");
    controller->AddCondition(toRun, "Run", engine::AnimatorConditionMode::If);
    auto& toIdle = controller->AddTransition("Run", "Idle");
    controller->AddCondition(toIdle, "Run", engine::AnimatorConditionMode::IfNot);
    for (engine::AnimatorTransition* t : {&toRun, &toIdle}) {
        // Both directions blend for the same time, although Idle lasts 1.0 s and Run 0.6 s.
        t->duration = kRunBlendSeconds;
        t->fixedDuration = true;
    }
    return controller;
}

void AddFigure(engine::GameObject& root) {
    engine::EngineContext& context = root.context();
    engine::GameObject& body = context.CreateObject("Body", &root.transform());
    for (const char* name : kFigureParts) context.CreateObject(name, &body.transform());
}

engine::GameObject& BuildDeath(engine::EngineContext& context) {
    engine::GameObject& death = context.CreateObject("Death");
    // Switched off before the halves are added, so no half-built ragdoll is active in the scene.
    death.SetActive(false);
    BuildHalf(death, "Upper", kUpper);
    BuildHalf(death, "Lower", kLower);
    return death;
}

void ResetDeath(engine::GameObject& death) {
    engine::Transform& root = death.transform();
    // A root without both halves is left as it is. Upper has to be the first child and Lower the
    // second.
    if (root.childCount() < 2) return;
    ResetHalf(root.GetChild(0), kUpper);
    ResetHalf(root.GetChild(1), kLower);
}

engine::GameObject& BuildPieces(engine::EngineContext& context) {
    engine::GameObject& pieces = context.CreateObject("Pieces");
    pieces.SetActive(false);
    for (int i = 0; i < kPiecesPerCrate; ++i) {
        engine::GameObject& piece = context.CreateObject("Piece", &pieces.transform());
        piece.SetLayer(kDebrisLayer);
        piece.AddComponent<engine::BoxCollider>(Vector3::one * kPieceSize);
        piece.AddComponent<engine::RigidBody>(1.0f);
    }
    ResetPieces(pieces);
    return pieces;
}

void ResetPieces(engine::GameObject& pieces) {
    engine::Transform& root = pieces.transform();
    // The bits of the index pick the sides: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5
    // (binary 101) lands at (0.25, -0.25, 0.25). Eight children take each corner once; a ninth
    // would share corner 0.
    for (int corner = 0; corner < root.childCount(); ++corner) {
        const Vector3 offset{(corner & 1) ? 0.25f : -0.25f, (corner & 2) ? 0.25f : -0.25f,
                             (corner & 4) ? 0.25f : -0.25f};
        Place(root.GetChild(corner), offset);
    }
}

}  // namespace stress_arena
