#pragma once

#include <memory>
#include <string>

#include "platform/core/game_object.h"
#include "platform/math/color.h"
#include "platform/math/vector3.h"
#include "platform/render/material.h"
#include "platform/render/primitives.h"
#include "platform/render/renderer.h"

// The four enemy kinds as a player reads them: the colours of body, trim and gear, and the gear each carries.
enum class EnemyKind { Guard, Melee, Thrower, Armoured };

struct EnemyPalette {
    engine::Color body;
    engine::Color trim;  // belt, visor, plates
    engine::Color gear;  // shield, blade, pouch
};

EnemyPalette PaletteOf(EnemyKind kind);

std::shared_ptr<engine::Material> EnemyMaterial(const std::string& name, const engine::Color& color);

// A child of `parent` named `name` at `at`, showing `type` scaled by `scale` with `material`; a skinned renderer
// when `skinned` (the part a dead body's grey is read from).
engine::Renderer& EnemyPart(engine::GameObject& parent, const std::string& name, engine::PrimitiveType type,
                            const engine::Vector3& at, const engine::Vector3& scale,
                            std::shared_ptr<engine::Material> material, bool skinned = false);

// An empty child at `at`: the joint a clip turns ("ArmR", "LegL").
engine::GameObject& EnemyPivot(engine::GameObject& parent, const std::string& name, const engine::Vector3& at);

// The materials of a kind's living bodies, shared by all of them.
struct EnemyBodyMaterials {
    std::shared_ptr<engine::Material> body, trim, gear, skin, visor;
};
EnemyBodyMaterials MakeBodyMaterials(EnemyKind kind);

// The living model under `model`: body, big head with a visor that shows where it faces, arms and legs on
// pivots the clips turn, and the gear of its kind (the guard's shield, the melee fighter's blade, the thrower's
// pouch and darts, the armoured one's helmet and shoulder plates).
void BuildEnemyBody(engine::GameObject& model, EnemyKind kind, const EnemyBodyMaterials& materials);
