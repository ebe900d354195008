#include "content/ninja_body.h"

#include <string>
#include <vector>

#include "content/ninja_shapes.h"
#include "platform/core/engine_context.h"
#include "platform/render/skinned_mesh_renderer.h"

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector3;

namespace {

// The cells of the palette.
enum Paint { Suit, SuitDark, Band, Skin, Eye, DartGlow, PaintCount };

const std::vector<Color>& PaletteColours() {
    static const std::vector<Color> colours = {
        {0.13f, 0.17f, 0.36f, 1.0f},  // Suit: dark navy
        {0.06f, 0.07f, 0.15f, 1.0f},  // SuitDark: belt, boots
        {0.92f, 0.13f, 0.12f, 1.0f},  // Band: the red headband
        {0.99f, 0.84f, 0.68f, 1.0f},  // Skin: face strip and hands
        {0.04f, 0.04f, 0.06f, 1.0f},  // Eye
        {0.70f, 0.97f, 1.00f, 1.0f},  // DartGlow: the dart in hand
    };
    return colours;
}

// A jointed part: an object at its joint under `parent`, drawing the shapes the builder holds.
GameObject& Part(GameObject& parent, const char* name, const Vector3& joint, ShapeMeshBuilder& shapes,
                 const std::shared_ptr<engine::Material>& material, const Vector3& restEuler = Vector3::zero) {
    GameObject& o = parent.context().CreateObject(name, &parent.transform());
    o.transform().SetLocalPosition(joint);
    o.transform().SetLocalEulerAngles(restEuler);
    auto& renderer = o.AddComponent<engine::SkinnedMeshRenderer>();
    renderer.mesh = shapes.Build(std::string("Ninja") + name);
    renderer.SetMaterial(material);
    return o;
}

// A headband tail in two pieces, so that it bends as it trails.
void Tail(GameObject& head, const char* name, const char* endName, float side,
          const std::shared_ptr<engine::Material>& material) {
    ShapeMeshBuilder shapes(PaintCount);
    shapes.Add(PrimitiveType::Box, {0.0f, 0.0f, -0.16f}, {0.11f, 0.035f, 0.32f}, Band);
    GameObject& tail = Part(head, name, {side * 0.05f, 0.36f, -0.32f}, shapes, material, {-22.0f, side * -18.0f, 0.0f});
    shapes.Add(PrimitiveType::Box, {0.0f, 0.0f, -0.14f}, {0.10f, 0.03f, 0.28f}, Band);
    shapes.Add(PrimitiveType::Box, {0.0f, 0.0f, -0.30f}, {0.13f, 0.03f, 0.06f}, Band);  // the frayed end
    Part(tail, endName, {0.0f, 0.0f, -0.32f}, shapes, material, {-10.0f, 0.0f, 0.0f});
}

// An arm hanging from its shoulder: sleeve, cuff and hand.
GameObject& Arm(GameObject& hips, const char* name, float side, const std::shared_ptr<engine::Material>& material,
                bool holdsDart) {
    ShapeMeshBuilder shapes(PaintCount);
    shapes.Add(PrimitiveType::Capsule, {0.0f, -0.19f, 0.0f}, {0.17f, 0.42f, 0.17f}, Suit);
    shapes.Add(PrimitiveType::Cylinder, {0.0f, -0.36f, 0.0f}, {0.18f, 0.06f, 0.18f}, SuitDark);
    shapes.Add(PrimitiveType::Sphere, {0.0f, -0.45f, 0.0f}, {0.16f, 0.16f, 0.16f}, Skin);
    if (holdsDart) {
        // A small four-pointed star held flat in front of the fist.
        shapes.Add(PrimitiveType::Box, {0.0f, -0.47f, 0.1f}, {0.26f, 0.025f, 0.06f}, DartGlow, {0.0f, 45.0f, 0.0f});
        shapes.Add(PrimitiveType::Box, {0.0f, -0.47f, 0.1f}, {0.26f, 0.025f, 0.06f}, DartGlow, {0.0f, -45.0f, 0.0f});
    }
    return Part(hips, name, {side * NinjaBody::kShoulderSide, NinjaBody::kShoulder, 0.0f}, shapes, material,
                {holdsDart ? -22.0f : 0.0f, 0.0f, side * 8.0f});
}

// A leg from its hip joint: thigh and shin as one, and a dark boot pointing forward.
void Leg(GameObject& hips, const char* name, float side, const std::shared_ptr<engine::Material>& material) {
    ShapeMeshBuilder shapes(PaintCount);
    shapes.Add(PrimitiveType::Capsule, {0.0f, -0.38f, 0.0f}, {0.20f, 0.74f, 0.21f}, Suit);
    shapes.Add(PrimitiveType::Box, {0.0f, -0.77f, 0.05f}, {0.19f, 0.10f, 0.30f}, SuitDark);
    Part(hips, name, {side * NinjaBody::kHipSide, 0.0f, 0.0f}, shapes, material);
}

}  // namespace

std::shared_ptr<engine::Material> NinjaBody::AliveMaterial() {
    auto material = std::make_shared<engine::Material>("Lit", "mat_PlayerIdel");
    material->SetTexture("_BaseMap", ShapeMeshBuilder::Palette(PaletteColours(), "NinjaPalette"));
    return material;
}

std::shared_ptr<engine::Material> NinjaBody::DeadMaterial() {
    auto material = std::make_shared<engine::Material>("Lit", "mat_PlayerDead");
    material->SetColor("_BaseColor", {0.52f, 0.53f, 0.56f, 1.0f});
    return material;
}

void NinjaBody::Build(GameObject& model, const std::shared_ptr<engine::Material>& material) {
    ShapeMeshBuilder shapes(PaintCount);
    // The hips carry the torso: a stout rounded body with a dark belt.
    shapes.Add(PrimitiveType::Capsule, {0.0f, 0.30f, 0.0f}, {0.54f, 0.66f, 0.38f}, Suit);
    shapes.Add(PrimitiveType::Cylinder, {0.0f, 0.06f, 0.0f}, {0.56f, 0.09f, 0.40f}, SuitDark);
    shapes.Add(PrimitiveType::Box, {0.0f, 0.06f, 0.20f}, {0.10f, 0.08f, 0.04f}, Band);  // the knot of the belt
    GameObject& hips = Part(model, "Ninja", {0.0f, kHipHeight, 0.0f}, shapes, material);

    // A big round hood with the face strip, eyes and the headband across the brow.
    shapes.Add(PrimitiveType::Sphere, {0.0f, 0.27f, 0.0f}, {0.58f, 0.56f, 0.56f}, Suit);
    shapes.Add(PrimitiveType::Box, {0.0f, 0.24f, 0.26f}, {0.40f, 0.15f, 0.16f}, Skin);
    shapes.Add(PrimitiveType::Box, {-0.09f, 0.245f, 0.34f}, {0.08f, 0.08f, 0.03f}, Eye);
    shapes.Add(PrimitiveType::Box, {0.09f, 0.245f, 0.34f}, {0.08f, 0.08f, 0.03f}, Eye);
    shapes.Add(PrimitiveType::Cylinder, {0.0f, 0.36f, 0.0f}, {0.62f, 0.09f, 0.60f}, Band);
    shapes.Add(PrimitiveType::Box, {0.0f, 0.36f, -0.31f}, {0.13f, 0.11f, 0.08f}, Band);  // the knot
    GameObject& head = Part(hips, "Head", {0.0f, kNeck, 0.0f}, shapes, material);
    Tail(head, "TailLeft", "TailLeftEnd", -1.0f, material);
    Tail(head, "TailRight", "TailRightEnd", 1.0f, material);

    Arm(hips, "ArmLeft", -1.0f, material, false);
    Arm(hips, "ArmRight", 1.0f, material, true);
    Leg(hips, "LegLeft", -1.0f, material);
    Leg(hips, "LegRight", 1.0f, material);
}
