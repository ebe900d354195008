/*
 * Builds the enemies' bodies out of primitives: MakeBodyMaterials turns a kind's palette into
 * materials, and BuildEnemyBody hangs coloured parts on a tree of pivots and then adds the gear of
 * that kind. Pivots are bare joints for the animation clips to turn, and parts are the scaled
 * shapes hung from them. The pivot names form the paths that the clips in enemy_animation.cpp use,
 * so renaming one means changing both. Materials are passed in rather than made with the body, so
 * many bodies can share one set.
 */
#include "content/enemy_look.h"

#include "platform/core/engine_context.h"

#include "platform/render/mesh_renderer.h"
#include "platform/render/skinned_mesh_renderer.h"

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector3;

EnemyPalette PaletteOf(EnemyKind kind) {
    switch (kind) {
        case EnemyKind::Guard: return {{0.30f, 0.47f, 0.72f, 1.0f}, {0.16f, 0.22f, 0.34f, 1.0f}, {0.80f, 0.84f, 0.90f, 1.0f}};
        case EnemyKind::Melee: return {{0.93f, 0.38f, 0.16f, 1.0f}, {0.35f, 0.12f, 0.08f, 1.0f}, {0.92f, 0.94f, 0.98f, 1.0f}};
        case EnemyKind::Thrower: return {{0.30f, 0.70f, 0.30f, 1.0f}, {0.14f, 0.30f, 0.14f, 1.0f}, {0.55f, 0.36f, 0.18f, 1.0f}};
        case EnemyKind::Armoured: return {{0.52f, 0.30f, 0.72f, 1.0f}, {0.80f, 0.68f, 0.30f, 1.0f}, {0.62f, 0.62f, 0.68f, 1.0f}};
    }
    // Reached only by a value that matches none of the cases; it yields a zeroed palette.
    return {};
}

std::shared_ptr<engine::Material> EnemyMaterial(const std::string& name, const Color& color) {
    auto m = std::make_shared<engine::Material>("Lit", name);
    m->SetColor("_BaseColor", color);
    return m;
}

// Adds one visible shape under a pivot. The result is the common Renderer base because the
// component's type depends on `skinned`. The scale is put on the part itself, so nothing should be
// parented to a part or it would be stretched as well.
engine::Renderer& EnemyPart(GameObject& parent, const std::string& name, PrimitiveType type, const Vector3& at,
                            const Vector3& scale, std::shared_ptr<engine::Material> material, bool skinned) {
    GameObject& o = parent.context().CreateObject(name, &parent.transform());
    o.transform().SetLocalPosition(at);
    o.transform().SetLocalScale(scale);
    if (skinned) {
        auto& r = o.AddComponent<engine::SkinnedMeshRenderer>();
        r.mesh = engine::Primitives::Get(type);
        r.SetMaterial(std::move(material));
        return r;
    }
    auto& r = o.AddComponent<engine::MeshRenderer>();
    r.mesh = engine::Primitives::Get(type);
    r.SetMaterial(std::move(material));
    return r;
}

// A pivot has no renderer and keeps a scale of one, so parts under it keep their sizes and turn
// about its position.
GameObject& EnemyPivot(GameObject& parent, const std::string& name, const Vector3& at) {
    GameObject& o = parent.context().CreateObject(name, &parent.transform());
    o.transform().SetLocalPosition(at);
    return o;
}

EnemyBodyMaterials MakeBodyMaterials(EnemyKind kind) {
    const EnemyPalette p = PaletteOf(kind);
    // The number is the enumerator's value plus one, so a kind of value 0 gets "Enemy1Body",
    // "Enemy1Trim" and so on.
    const std::string prefix = "Enemy" + std::to_string(static_cast<int>(kind) + 1);
    EnemyBodyMaterials m;
    m.body = EnemyMaterial(prefix + "Body", p.body);
    m.trim = EnemyMaterial(prefix + "Trim", p.trim);
    m.gear = EnemyMaterial(prefix + "Gear", p.gear);
    m.skin = EnemyMaterial(prefix + "Face", {0.96f, 0.80f, 0.66f, 1.0f});
    m.visor = EnemyMaterial(prefix + "Visor", {0.08f, 0.08f, 0.10f, 1.0f});
    return m;
}

void BuildEnemyBody(GameObject& model, EnemyKind kind, const EnemyBodyMaterials& m) {
    const PrimitiveType box = PrimitiveType::Box;
    // The hip height, from which the legs hang too; the "Idel" clip repeats 0.62 in its keys.
    GameObject& body = EnemyPivot(model, "Body", {0.0f, 0.62f, 0.0f});
    // The only skinned part; the rest use plain mesh renderers.
    EnemyPart(body, "Torso", box, {0.0f, 0.28f, 0.0f}, {0.62f, 0.58f, 0.42f}, m.body, true);
    EnemyPart(body, "Belt", box, {0.0f, 0.04f, 0.0f}, {0.66f, 0.1f, 0.46f}, m.trim);
    // Heights add up along the tree: 0.62 + 0.88 puts the centre of the head at 1.5 above the
    // model's origin.
    GameObject& head = EnemyPivot(body, "Head", {0.0f, 0.88f, 0.0f});
    EnemyPart(head, "Skull", PrimitiveType::Sphere, {}, {0.64f, 0.64f, 0.64f}, m.body);
    EnemyPart(head, "Face", box, {0.0f, 0.0f, 0.22f}, {0.5f, 0.2f, 0.22f}, m.skin);
    EnemyPart(head, "Visor", box, {0.0f, 0.02f, 0.33f}, {0.38f, 0.08f, 0.02f}, m.visor);
    for (const float side : {-1.0f, 1.0f}) {
        const std::string s = side < 0.0f ? "L" : "R";
        GameObject& arm = EnemyPivot(body, "Arm" + s, {side * 0.4f, 0.52f, 0.0f});
        // Centred 0.22 below the pivot and 0.48 long, the sleeve reaches from 0.02 above the
        // shoulder to 0.46 below it, so turning the pivot swings the arm from its top.
        EnemyPart(arm, "Sleeve", box, {0.0f, -0.22f, 0.0f}, {0.17f, 0.48f, 0.17f}, m.body);
        EnemyPart(arm, "Hand", PrimitiveType::Sphere, {0.0f, -0.5f, 0.0f}, {0.17f, 0.17f, 0.17f}, m.skin);
    }
    for (const float side : {-1.0f, 1.0f}) {
        const std::string s = side < 0.0f ? "L" : "R";
        // The legs hang on the model and not on the body, so the lean of the body in "Run" or
        // "Attack" does not tilt them.
        GameObject& leg = EnemyPivot(model, "Leg" + s, {side * 0.16f, 0.62f, 0.0f});
        // The shin's lower end comes to 0.62 - 0.3 - 0.31 = 0.01, just above the model's origin.
        EnemyPart(leg, "Shin", box, {0.0f, -0.3f, 0.0f}, {0.22f, 0.62f, 0.24f}, m.trim);
    }
    // The cases below look the pivots up by path and use the result directly, so they have to run
    // after the common body is built.
    engine::Transform& t = model.transform();
    switch (kind) {
        case EnemyKind::Guard: {
            // A big square shield on the left arm; "Defense" swings it in front.
            GameObject& arm = t.Find("Body/ArmL")->gameObject();
            // Being under the arm's pivot, the shield follows each clip that turns "Body/ArmL".
            EnemyPart(arm, "Shield", box, {0.12f, -0.42f, 0.18f}, {0.08f, 0.95f, 0.8f}, m.gear);
            EnemyPart(arm, "Boss", PrimitiveType::Sphere, {0.18f, -0.42f, 0.18f}, {0.12f, 0.22f, 0.22f}, m.trim);
            break;
        }
        case EnemyKind::Melee: {
            // A long blade held forward in the right hand.
            GameObject& arm = t.Find("Body/ArmR")->gameObject();
            EnemyPart(arm, "Hilt", box, {0.0f, -0.5f, 0.08f}, {0.08f, 0.08f, 0.22f}, m.trim);
            // The blade spans 0.175 to 1.225 forward and the hilt ends at 0.19, so the two overlap
            // slightly and show no gap.
            EnemyPart(arm, "Blade", box, {0.0f, -0.5f, 0.7f}, {0.05f, 0.12f, 1.05f}, m.gear);
            break;
        }
        case EnemyKind::Thrower: {
            // A pouch of darts on the back and a headband.
            GameObject& bodyObj = t.Find("Body")->gameObject();
            // The front of the pouch, at z = -0.21, just meets the back of the torso.
            EnemyPart(bodyObj, "Pouch", box, {0.0f, 0.35f, -0.3f}, {0.38f, 0.42f, 0.18f}, m.gear);
            for (const float x : {-0.1f, 0.0f, 0.1f})
                EnemyPart(bodyObj, "Quill", PrimitiveType::Cylinder, {x, 0.65f, -0.3f}, {0.04f, 0.14f, 0.04f},
                          m.trim);
            // A little wider than the skull, 0.68 against 0.64, so the band shows all round.
            EnemyPart(t.Find("Body/Head")->gameObject(), "Band", box, {0.0f, 0.14f, 0.0f}, {0.68f, 0.1f, 0.68f},
                      m.trim);
            break;
        }
        case EnemyKind::Armoured: {
            // A helmet and gold shoulder plates over a heavier body.
            GameObject& helmetHead = t.Find("Body/Head")->gameObject();
            EnemyPart(helmetHead, "Helmet", PrimitiveType::Cylinder, {0.0f, 0.2f, 0.0f}, {0.72f, 0.16f, 0.72f}, m.gear);
            EnemyPart(helmetHead, "Crest", box, {0.0f, 0.36f, 0.0f}, {0.08f, 0.16f, 0.5f}, m.trim);
            GameObject& bodyObj = t.Find("Body")->gameObject();
            // The plates sit on the body instead of the arm pivots, so they stay level while the
            // arms swing.
            for (const float side : {-1.0f, 1.0f})
                EnemyPart(bodyObj, side < 0.0f ? "PlateL" : "PlateR", box, {side * 0.42f, 0.6f, 0.0f},
                          {0.34f, 0.12f, 0.5f}, m.trim);
            // The plate's front is at z = 0.26, standing 0.05 proud of the torso, and its back is
            // sunk into it.
            EnemyPart(bodyObj, "Chest", box, {0.0f, 0.3f, 0.23f}, {0.5f, 0.4f, 0.06f}, m.gear);
            break;
        }
    }
}
