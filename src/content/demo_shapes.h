#pragma once

#include <memory>
#include <string>

#include "platform/core/engine_context.h"
#include "platform/math/color.h"
#include "platform/math/vector3.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"

// Pieces the demo scenes build their worlds from.

// A material of the lit shader in one colour.
std::shared_ptr<engine::Material> LitMaterial(const std::string& name, const engine::Color& color);

// A new root object showing a primitive at `position`, scaled, drawn with `material`.
engine::MeshRenderer& PrimitiveObject(engine::EngineContext& context, const std::string& name,
                                      engine::PrimitiveType type, const engine::Vector3& position,
                                      const engine::Vector3& scale, std::shared_ptr<engine::Material> material);
