#pragma once

#include <memory>
#include <vector>

#include "level/file/level_description.h"
#include "level/file/level_template_catalog.h"
#include "platform/core/game_object.h"
#include "platform/render/material.h"

// Builds instances of one level. Made once per level (it resolves each entry's template in the catalogue and
// makes the level's materials, shared by all its instances); Build runs for every instantiation.
class LevelBuilder {
public:
    LevelBuilder(LevelDescription description, const LevelTemplateCatalog& catalog);

    const LevelDescription& description() const { return description_; }

    // Builds the level under `root`: "Ground" and "Walls" (boxes with colliders and meshes; ground walkable on
    // the ground layer, walls tagged "Wall" on the obstacle layer), the fence walls, "PlayerStartPos" and
    // "PlayerEndPos", a LevelMessage on `root`, and one instance per entry (placed, its values applied, named
    // after its id, with a LevelEntryId). Inside a template recipe nothing of it is created before it is whole.
    void Build(engine::GameObject& root) const;

private:
    LevelDescription description_;
    std::vector<LevelValueApply> applies_;  // per entry
    std::vector<std::shared_ptr<engine::Material>> groundMaterials_;  // per ground box
    std::vector<std::shared_ptr<engine::Material>> wallMaterials_;    // per wall box
    std::shared_ptr<engine::Material> fenceMaterial_;
};
