/*
 * Builds the visible geometry of a level as child objects carrying mesh renderers, with no
 * gameplay behaviour attached. A caller gets a material from Ground or Plain, and for ground a
 * mesh from GroundMesh, then hands them to AddBoxMesh or AddFenceMesh. Both of these hang a scaled
 * "Mesh" child under the given object, and the fence adds its posts and rails below that child.
 */
#include "level/file/level_look.h"

#include <algorithm>
#include <utility>

#include "level/file/ground_mesh.h"
#include "platform/core/engine_context.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"

namespace {

// A box of the unit primitive under `parent`, placed and sized in the parent's own (scaled) units.
void UnitBox(engine::GameObject& parent, const char* name, const engine::Vector3& at, const engine::Vector3& scale,
             const std::shared_ptr<engine::Material>& material) {
    engine::GameObject& o = parent.context().CreateObject(name, &parent.transform());
    o.SetLayer(parent.layer());
    // Position and scale are multiplied by the parent's scale, so y = 0.5 is the parent's top
    // however tall it is.
    o.transform().SetLocalPosition(at);
    o.transform().SetLocalScale(scale);
    auto& renderer = o.AddComponent<engine::MeshRenderer>();
    renderer.mesh = engine::Primitives::Get(engine::PrimitiveType::Box);
    renderer.SetMaterial(material);
}

}  // namespace

// The tile texture is made once and shared by every material that Ground returns.
LevelLook::LevelLook()
    : tiles_(engine::Texture::Tiles(64, 2, {1.0f, 1.0f, 1.0f, 1.0f}, {0.91f, 0.93f, 0.89f, 1.0f},
                                    {0.80f, 0.83f, 0.79f, 1.0f}, 2)) {}

std::shared_ptr<engine::Material> LevelLook::Ground(const LevelBox& box) const {
    auto material = Plain("Ground", box.color.value_or(kGround));
    material->SetTexture("_BaseMap", tiles_);
    return material;
}

// The leading :: is needed because this method's own name hides the global one. The pattern
// repeats every 4 metres, twice the tile size.
std::shared_ptr<engine::Mesh> LevelLook::GroundMesh(const LevelBox& box) {
    // The pattern has two tiles a side.
    return ::GroundMesh::Build(box.size, 2.0f * kTileSize, kRimWidth, kRimShade, kSideShade);
}

std::shared_ptr<engine::Material> LevelLook::Plain(const char* name, const engine::Color& color) {
    auto material = std::make_shared<engine::Material>("Lit", name);
    material->SetColor("_BaseColor", color);
    return material;
}

void LevelLook::AddBoxMesh(engine::GameObject& object, const engine::Vector3& size, const engine::Vector3& center,
                           std::shared_ptr<engine::Material> material, bool castShadows,
                           std::shared_ptr<engine::Mesh> mesh) {
    engine::GameObject& child = object.context().CreateObject("Mesh", &object.transform());
    child.SetLayer(object.layer());
    child.transform().SetLocalPosition(center);
    // The size goes on the child, so the object's own scale and its other children are unaffected.
    child.transform().SetLocalScale(size);
    auto& renderer = child.AddComponent<engine::MeshRenderer>();
    renderer.mesh = mesh ? std::move(mesh) : engine::Primitives::Get(engine::PrimitiveType::Box);
    renderer.SetMaterial(std::move(material));
    renderer.castShadows = castShadows;
}

void LevelLook::AddFenceMesh(engine::GameObject& object, const engine::Vector3& size, const engine::Vector3& center,
                             const std::shared_ptr<engine::Material>& material) {
    engine::GameObject& look = object.context().CreateObject("Mesh", &object.transform());
    look.SetLayer(object.layer());
    look.transform().SetLocalPosition(center);
    look.transform().SetLocalScale(size);
    // Keeps the divisions below away from zero for a flat or empty size; the look itself keeps the
    // unclamped scale.
    const engine::Vector3 metres{std::max(size.x, 0.01f), std::max(size.y, 0.01f), std::max(size.z, 0.01f)};
    // In the look's unit space: posts a little thicker and taller than the fence, rails a little thinner.
    const float post = std::min(metres.z * 1.4f, metres.x * 0.5f);
    const float postHeight = 1.08f;
    // Dividing by the size cancels the look's scale. A 4 x 1 x 0.2 fence gets posts 0.28 metres
    // square, so the scale is 0.07 along x and 1.4 along z.
    const engine::Vector3 postScale{post / metres.x, postHeight, post / metres.z};
    // Sets the outer face of each post flush with the fence's end: 0.5 - 0.035 = 0.465 in that
    // example.
    const float postX = 0.5f - postScale.x * 0.5f;
    // Lifting by half of the extra 0.08 keeps the foot at -0.5, so the post only sticks out at the
    // top.
    UnitBox(look, "PostStart", {-postX, (postHeight - 1.0f) * 0.5f, 0.0f}, postScale, material);
    UnitBox(look, "PostEnd", {postX, (postHeight - 1.0f) * 0.5f, 0.0f}, postScale, material);
    // Rails are 0.16 metres high, capped at 0.3 of the height for fences lower than about 0.53
    // metres.
    const float rail = std::min(0.16f / metres.y, 0.3f);
    for (const auto& [name, y] : {std::pair{"RailTop", 0.5f - rail * 0.5f}, std::pair{"RailLow", -0.05f}})
        UnitBox(look, name, {0.0f, y, 0.0f}, {1.0f, rail, 0.7f}, material);
}
