/*
 * Small factories for demo scenery: LitMaterial makes a new material on each call, and
 * PrimitiveObject hangs a mesh and a material on a new object.
 */
#include "content/demo_shapes.h"

#include "platform/core/game_object.h"

std::shared_ptr<engine::Material> LitMaterial(const std::string& name, const engine::Color& color) {
    auto m = std::make_shared<engine::Material>("Lit", name);
    m->SetColor("_BaseColor", color);
    return m;
}

engine::MeshRenderer& PrimitiveObject(engine::EngineContext& context, const std::string& name,
                                      engine::PrimitiveType type, const engine::Vector3& position,
                                      const engine::Vector3& scale, std::shared_ptr<engine::Material> material) {
    engine::GameObject& o = context.CreateObject(name);
    // The object is created without a parent, so its local position is also its world position.
    o.transform().SetLocalPosition(position);
    o.transform().SetLocalScale(scale);
    auto& r = o.AddComponent<engine::MeshRenderer>();
    r.mesh = engine::Primitives::Get(type);
    // The pointer was taken by value, so it can be moved on without touching the caller's copy.
    r.SetMaterial(std::move(material));
    return r;
}
