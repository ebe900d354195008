#include "level/file/level_look.h"

#include "platform/core/engine_context.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"

LevelLook::LevelLook()
    : tiles_(engine::Texture::Checker(64, 2, {1.0f, 1.0f, 1.0f, 1.0f}, {0.92f, 0.93f, 0.9f, 1.0f})) {}

std::shared_ptr<engine::Material> LevelLook::Ground(const LevelBox& box) const {
    auto material = Plain("Ground", box.color.value_or(kGround));
    material->SetTexture("_BaseMap", tiles_);
    // The checker has two tiles a side.
    material->SetTextureScale("_BaseMap", {box.size.x / (2.0f * kTileSize), box.size.z / (2.0f * kTileSize)});
    return material;
}

std::shared_ptr<engine::Material> LevelLook::Plain(const char* name, const engine::Color& color) {
    auto material = std::make_shared<engine::Material>("Lit", name);
    material->SetColor("_BaseColor", color);
    return material;
}

void LevelLook::AddBoxMesh(engine::GameObject& object, const engine::Vector3& size, const engine::Vector3& center,
                           std::shared_ptr<engine::Material> material, bool castShadows) {
    engine::GameObject& mesh = object.context().CreateObject("Mesh", &object.transform());
    mesh.SetLayer(object.layer());
    mesh.transform().SetLocalPosition(center);
    mesh.transform().SetLocalScale(size);
    auto& renderer = mesh.AddComponent<engine::MeshRenderer>();
    renderer.mesh = engine::Primitives::Get(engine::PrimitiveType::Box);
    renderer.SetMaterial(std::move(material));
    renderer.castShadows = castShadows;
}
