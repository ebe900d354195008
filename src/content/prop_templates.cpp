/*
 * Builds the breakable props, a crate, a barrel and a brick wall, and has the coin registered
 * alongside them. Each breakable is a template whose root holds a box collider, a break component
 * and two child groups: the intact look, made of renderers alone, and the broken pieces, which
 * have bodies and colliders of their own. The break component gets a handle to the broken group.
 * Each breakable also goes into the level catalogue under its template's name, with the values a
 * level file may set and a function that writes them to an instance.
 */
#include "content/prop_templates.h"

#include <cmath>
#include <memory>
#include <string>

#include "content/prop_coin_template.h"
#include "framework/name_code.h"
#include "level/file/level_template_entry.h"
#include "level/file/level_value_rule.h"
#include "level/file/level_values.h"
#include "platform/core/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "props/broke_base.h"
#include "props/broke_hide.h"
#include "props/broke_oil.h"
#include "props/broke_wall.h"
#include "props/wall_single.h"

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::PrimitiveType;
using engine::Vector3;

namespace {

constexpr float kCrateSize = 1.0f;
constexpr float kBarrelRadius = 0.45f;
constexpr float kBarrelHeight = 1.2f;
constexpr int kBrickColumns = 6;
constexpr int kBrickRows = 5;
// With 6 columns and 5 rows this makes a wall 3.0 wide and 1.5 high, of 30 bricks.
constexpr Vector3 kBrick{0.5f, 0.3f, 0.4f};
// Taken off a brick's width and height but not its depth: 0.48 x 0.28 x 0.4.
constexpr float kBrickGap = 0.02f;

std::shared_ptr<Material> Lit(const std::string& name, const Color& color) {
    auto m = std::make_shared<Material>("Lit", name);
    m->SetColor("_BaseColor", color);
    return m;
}

// A dissolving material: its "_Dissolve" eats it away from 0 to 1 with a glowing edge.
std::shared_ptr<Material> Dissolving(const std::string& name, const Color& color, const Color& edge) {
    auto m = std::make_shared<Material>("Dissolve", name);
    m->SetColor("_BaseColor", color);
    m->SetColor("_EdgeColor", edge);
    m->SetFloat("_Dissolve", 0.0f);
    return m;
}

GameObject& Child(GameObject& parent, const std::string& name, const Vector3& at) {
    GameObject& o = parent.context().CreateObject(name, &parent.transform());
    o.transform().SetLocalPosition(at);
    return o;
}

engine::MeshRenderer& Show(GameObject& o, PrimitiveType type, std::shared_ptr<Material> material) {
    auto& r = o.AddComponent<engine::MeshRenderer>();
    r.mesh = engine::Primitives::Get(type);
    r.SetMaterial(std::move(material));
    return r;
}

// A mesh-only child, scaled.
void Look(GameObject& parent, const std::string& name, PrimitiveType type, const Vector3& at, const Vector3& scale,
          std::shared_ptr<Material> material, const Vector3& euler = Vector3::zero) {
    GameObject& o = Child(parent, name, at);
    o.transform().SetLocalScale(scale);
    o.transform().SetLocalEulerAngles(euler);
    Show(o, type, std::move(material));
}

// One thrown piece: a box with a body, drawn with `material` and, for boxes and barrels, dissolving.
GameObject& Piece(GameObject& broken, const std::string& name, const Vector3& at, const Vector3& size,
                  std::shared_ptr<Material> material, float mass, bool dissolves) {
    GameObject& o = Child(broken, name, at);
    o.transform().SetLocalScale(size);
    Show(o, PrimitiveType::Box, std::move(material));
    // A unit box, because the object's scale already carries the size; giving the size here as
    // well would apply it twice.
    o.AddComponent<engine::BoxCollider>(Vector3::one);
    auto& body = o.AddComponent<engine::RigidBody>(mass);
    body.SetDrag(0.1f);
    body.SetAngularDrag(0.2f);
    // Callers that pass true also pass a Dissolving material; the wall's bricks wear a Lit one and
    // pass false.
    if (dissolves) o.AddComponent<BrokeHide>();
    return o;
}

// How a box or barrel breaks: the fields of Broke_Base a level file may set, and the kind.
struct BreakTuning {
    // kCrate and kBarrel fill these fields by position, so the order here and the order of their
    // values must change together.
    PropType propType = PropType::Box;
    float _radius = 0.0f;
    float m_Radius = 0.0f;
    float forceAtOther = 0.0f;
    float dissolveMinTime = 0.0f;
    float dissolveMaxTime = 0.0f;
    bool isRandomRot = false;
};

// The values every box and barrel takes.
std::vector<LevelValueRule> BreakValues(const BreakTuning& defaults) {
    // The defaults come from the same tuning the template is built with, so the two agree.
    // ApplyBreakValues reads these names and must spell them alike. propType has no rule here, so
    // these values cannot change it.
    return {LevelValueRule::Number("_radius", 0.0f, 20.0f, defaults._radius),
            LevelValueRule::Number("m_Radius", 0.0f, 30.0f, defaults.m_Radius),
            LevelValueRule::Number("forceAtOther", 0.0f, 200.0f, defaults.forceAtOther),
            LevelValueRule::Number("dissolveMinTime", 0.0f, 30.0f, defaults.dissolveMinTime),
            LevelValueRule::Number("dissolveMaxTime", 0.0f, 30.0f, defaults.dissolveMaxTime),
            LevelValueRule::Bool("isRandomRot", defaults.isRandomRot)};
}

void ApplyBreakValues(GameObject& instance, const LevelValues& values) {
    // Looked up by the base type, so one function serves both crate and barrel. An instance
    // without the component is left alone.
    auto* prop = instance.GetComponent<Broke_Base>();
    if (!prop) return;
    prop->_radius = values.Number("_radius");
    prop->m_Radius = values.Number("m_Radius");
    prop->forceAtOther = values.Number("forceAtOther");
    prop->dissolveMinTime = values.Number("dissolveMinTime");
    prop->dissolveMaxTime = values.Number("dissolveMaxTime");
    prop->isRandomRot = values.Bool("isRandomRot");
}

// The name must be the one the template is registered under, as it is for all three callers.
void RegisterProp(LevelTemplateCatalog& catalog, std::string name, std::vector<LevelValueRule> values,
                  LevelValueApply apply) {
    LevelTemplateEntry entry;
    entry.name = std::move(name);
    entry.kind = LevelEntryKind::Prop;
    entry.values = std::move(values);
    entry.apply = std::move(apply);
    catalog.Register(std::move(entry));
}

// The tuning of a crate: a light push, pieces that linger a moment before they dissolve.
constexpr BreakTuning kCrate{PropType::Box, 2.5f, 4.0f, 10.0f, 1.0f, 2.5f, true};

// A barrel: a wider, stronger blast.
constexpr BreakTuning kBarrel{PropType::Oil, 3.5f, 6.0f, 30.0f, 0.8f, 2.0f, false};

// Runs while an instance is being built from its template; ApplyBreakValues can overwrite all of
// these except propType.
void CopyTuning(const BreakTuning& from, Broke_Base& to) {
    to.propType = from.propType;
    to._radius = from._radius;
    to.m_Radius = from.m_Radius;
    to.forceAtOther = from.forceAtOther;
    to.dissolveMinTime = from.dissolveMinTime;
    to.dissolveMaxTime = from.dissolveMaxTime;
    to.isRandomRot = from.isRandomRot;
}

// A wooden crate of planks and a dark frame; it breaks into eight wooden blocks that dissolve.
void RegisterCrate(engine::EngineContext& context, LevelTemplateCatalog& catalog) {
    const Color wood{0.80f, 0.56f, 0.30f, 1.0f};
    auto planks = Lit("CratePlanks", wood);
    auto frame = Lit("CrateFrame", {0.48f, 0.30f, 0.14f, 1.0f});
    auto pieces = Dissolving("CratePiece", wood, {1.0f, 0.55f, 0.15f, 1.0f});
    // The builder may run after this function has returned, so it captures copies of the material
    // pointers, which keep the materials alive.
    context.templates().Register("Broke_Box", [=](GameObject& root) {
        const float s = kCrateSize;
        // Raised by half its size, so the crate stands on the root's origin, from 0 to 1.
        root.AddComponent<engine::BoxCollider>(Vector3{s, s, s}, Vector3{0.0f, s * 0.5f, 0.0f});
        GameObject& intact = Child(root, "Crate", {0.0f, s * 0.5f, 0.0f});
        // Each face lies 0.02 inside the crate's bounds, so the frame at 0.5 stands out from the
        // planks at 0.48.
        Look(intact, "Body", PrimitiveType::Box, Vector3::zero, {s * 0.96f, s * 0.96f, s * 0.96f}, planks);
        // The frame: four upright and four flat beams on the front and back, and a cross brace on each side.
        const float e = s * 0.5f;
        // Beams are 0.1 thick. Centring one at e - t / 2 = 0.45 puts its outer face flush with the
        // crate's side at 0.5.
        const float t = s * 0.1f;
        for (int z = -1; z <= 1; z += 2) {
            for (int x = -1; x <= 1; x += 2)
                Look(intact, "Post", PrimitiveType::Box, {x * (e - t * 0.5f), 0.0f, z * (e - t * 0.5f)}, {t, s, t},
                     frame);
            Look(intact, "Beam", PrimitiveType::Box, {0.0f, e - t * 0.5f, z * (e - t * 0.5f)}, {s, t, t}, frame);
            Look(intact, "Beam", PrimitiveType::Box, {0.0f, -e + t * 0.5f, z * (e - t * 0.5f)}, {s, t, t}, frame);
            // At 45 degrees the brace reaches about 0.49 from the middle each way, just inside the
            // half size of 0.5. Its centre lies on the face itself, so half of its depth of 0.05
            // stands out.
            Look(intact, "Brace", PrimitiveType::Box, {0.0f, 0.0f, z * e}, {s * 1.3f, t * 0.8f, t * 0.5f}, frame,
                 {0.0f, 0.0f, 45.0f});
        }
        GameObject& broken = Child(root, "Broken", Vector3::zero);
        // Half of a piece's cell: centres sit at -0.25 and 0.25 in x and z, and at heights 0.25
        // and 0.75. Blocks of 0.46 in cells of 0.5 start 0.04 apart, so they do not touch.
        const float h = s * 0.25f;
        int n = 0;
        for (int y = 0; y < 2; ++y)
            for (int z = -1; z <= 1; z += 2)
                for (int x = -1; x <= 1; x += 2)
                    Piece(broken, "Piece" + std::to_string(++n), {x * h, h + y * 2.0f * h, z * h},
                          {s * 0.46f, s * 0.46f, s * 0.46f}, pieces, 0.4f, true);
        auto& prop = root.AddComponent<Broke_Base>();
        CopyTuning(kCrate, prop);
        prop.brokenObj = engine::Handle<GameObject>(&broken);
    });
    RegisterProp(catalog, "Broke_Box", BreakValues(kCrate), ApplyBreakValues);
}

// A red oil barrel with dark hoops and a yellow band; it bursts into staves and lids that dissolve, with a fire
// ball (the "CollisionOil" particle) and a strong push.
void RegisterBarrel(engine::EngineContext& context, LevelTemplateCatalog& catalog) {
    const Color red{0.82f, 0.12f, 0.08f, 1.0f};
    auto shell = Lit("BarrelShell", red);
    auto hoop = Lit("BarrelHoop", {0.22f, 0.20f, 0.20f, 1.0f});
    auto band = Lit("BarrelBand", {1.0f, 0.82f, 0.10f, 1.0f});
    auto staves = Dissolving("BarrelPiece", red, {1.0f, 0.75f, 0.2f, 1.0f});
    context.templates().Register("Broke_Oil", [=](GameObject& root) {
        const float r = kBarrelRadius;
        const float hgt = kBarrelHeight;
        root.AddComponent<engine::BoxCollider>(Vector3{2 * r, hgt, 2 * r}, Vector3{0.0f, hgt * 0.5f, 0.0f});
        GameObject& intact = Child(root, "Barrel", Vector3::zero);
        Look(intact, "Shell", PrimitiveType::Cylinder, {0.0f, hgt * 0.5f, 0.0f}, {2 * r, hgt, 2 * r}, shell);
        // The hoops are 0.05 wider than the shell and the band 0.02, so they stand out by 0.025
        // and 0.01 instead of sharing its surface.
        for (float y : {0.12f, hgt - 0.12f})
            Look(intact, "Hoop", PrimitiveType::Cylinder, {0.0f, y, 0.0f}, {2 * r + 0.05f, 0.07f, 2 * r + 0.05f},
                 hoop);
        Look(intact, "Band", PrimitiveType::Cylinder, {0.0f, hgt * 0.5f, 0.0f}, {2 * r + 0.02f, 0.18f, 2 * r + 0.02f},
             band);
        Look(intact, "Lid", PrimitiveType::Cylinder, {0.0f, hgt + 0.01f, 0.0f}, {2 * r - 0.1f, 0.02f, 2 * r - 0.1f},
             hoop);
        GameObject& broken = Child(root, "Broken", Vector3::zero);
        constexpr int kStaves = 8;
        for (int i = 0; i < kStaves; ++i) {
            // Eight staves stand 45 degrees apart on a circle of 0.85 r = 0.3825. For i = 2 the
            // angle is 90, which gives x = 0.3825 and z = 0.
            const float a = static_cast<float>(i) * 360.0f / kStaves;
            const float rad = a * 3.14159265f / 180.0f;
            GameObject& stave = Piece(broken, "Stave" + std::to_string(i + 1),
                                      {std::sin(rad) * r * 0.85f, hgt * 0.5f, std::cos(rad) * r * 0.85f},
                                      {0.34f, hgt * 0.9f, 0.08f}, staves, 0.3f, true);
            // Turning by the same angle points the thin side, local z, outward from the axis, so
            // the staves form a ring.
            stave.transform().SetLocalEulerAngles({0.0f, a, 0.0f});
        }
        Piece(broken, "Lid", {0.0f, hgt - 0.05f, 0.0f}, {0.6f, 0.06f, 0.6f}, staves, 0.3f, true);
        auto& prop = root.AddComponent<Broke_Oil>();
        CopyTuning(kBarrel, prop);
        prop.brokenObj = engine::Handle<GameObject>(&broken);
    });
    RegisterProp(catalog, "Broke_Oil", BreakValues(kBarrel), ApplyBreakValues);
}

// A low wall of red bricks in offset rows; a dart sends its thirty bricks flying forward along z.
void RegisterBrickWall(engine::EngineContext& context, LevelTemplateCatalog& catalog) {
    auto brick = Lit("Brick", {0.72f, 0.28f, 0.18f, 1.0f});
    auto darker = Lit("BrickDark", {0.60f, 0.22f, 0.14f, 1.0f});
    auto mortar = Lit("Mortar", {0.85f, 0.82f, 0.76f, 1.0f});
    const float width = kBrickColumns * kBrick.x;
    const float height = kBrickRows * kBrick.y;
    context.templates().Register("Broke_Wall", [=](GameObject& root) {
        root.AddComponent<engine::BoxCollider>(Vector3{width, height, kBrick.z}, Vector3{0.0f, height * 0.5f, 0.0f});
        GameObject& intact = Child(root, "Wall", Vector3::zero);
        // Thinner than the bricks by 0.04, so they stand out 0.02 at front and back and the mortar
        // lies recessed in the gaps.
        Look(intact, "Mortar", PrimitiveType::Box, {0.0f, height * 0.5f, 0.0f}, {width - 0.04f, height, kBrick.z - 0.04f},
             mortar);
        GameObject& broken = Child(root, "Broken", Vector3::zero);
        const Vector3 size{kBrick.x - kBrickGap, kBrick.y - kBrickGap, kBrick.z};
        int n = 0;
        for (int row = 0; row < kBrickRows; ++row) {
            // Odd rows are shifted by a quarter brick, so the joints do not line up.
            const float shift = (row % 2 == 0 ? -0.25f : 0.25f) * kBrick.x * 0.5f;
            for (int col = 0; col < kBrickColumns; ++col) {
                // Columns count from the wall's left edge and rows from the ground: row 0, column
                // 0 gives x = 0.25 - 1.5 - 0.0625 = -1.3125 and y = 0.15.
                const Vector3 at{(col + 0.5f) * kBrick.x - width * 0.5f + shift, (row + 0.5f) * kBrick.y, 0.0f};
                // Two bricks in each row of six come out darker, and the pattern steps one column
                // from row to row.
                const auto& look = (row + col) % 3 == 0 ? darker : brick;
                Look(intact, "Brick", PrimitiveType::Box, at, size, look);
                // Same place, size and material as the intact brick, so the broken wall starts out
                // matching the whole one.
                GameObject& piece = Piece(broken, "Brick" + std::to_string(++n), at, size, look, 0.5f, false);
                piece.AddComponent<Wall_Single>();
            }
        }
        auto& wall = root.AddComponent<Broke_Wall>();
        wall.propType = PropType::Wall;
        wall.brokenObj = engine::Handle<GameObject>(&broken);
    });
    RegisterProp(catalog, "Broke_Wall",
                 {LevelValueRule::Number("speedThreshold", 0.0f, 50.0f, Wall_Single::kDefaultSpeedThreshold)},
                 [](GameObject& instance, const LevelValues& values) {
                     // The threshold lives on the bricks, not on the root, so the level's one
                     // value is written to each brick found below the instance.
                     std::vector<Wall_Single*> bricks;
                     instance.GetComponentsInChildren(bricks, true);
                     for (Wall_Single* b : bricks) b->speedThreshold = values.Number("speedThreshold");
                 });
}

}  // namespace

// No registration here reads what another one added, so their order is free. The coin is included
// and needs no call of its own.
void RegisterPropTemplates(engine::EngineContext& context, LevelTemplateCatalog& catalog) {
    RegisterCrate(context, catalog);
    RegisterBarrel(context, catalog);
    RegisterBrickWall(context, catalog);
    RegisterCoinTemplate(context, catalog);
}
