#pragma once

#include <memory>
#include <vector>

#include "level/file/level_description.h"
#include "level/file/level_look.h"
#include "level/file/level_template_catalog.h"
#include "platform/core/game_object.h"
#include "platform/render/material.h"

// Builds instances of one level. Made once per level (it takes each entry's value function from the catalogue
// and makes the level's materials, shared by all its instances); Build runs for every instantiation.
class LevelBuilder {
public:
    LevelBuilder(LevelDescription description, const LevelTemplateCatalog& catalog);

    const LevelDescription& description() const { return description_; }

    // Builds the level under `root`: "Ground" and "Walls" (boxes with colliders and meshes; the ground walkable
    // on the ground layer, walls tagged "Wall" on the obstacle layer), "FenceWalls", "PlayerStartPos" and
    // "PlayerEndPos", a LevelMessage on `root`, and one instance per entry under "FinishLine", "Enemies",
    // "Props", "Coins", "ArrowMarks" or "Tips" (named after its id, placed, with a LevelEntryId and its values
    // applied, all before its creation steps run). An entry whose template is missing is left out with a log
    // line, and so is a value function's failure. Inside a template recipe nothing of the level is created
    // before it is whole.
    void Build(engine::GameObject& root) const;

private:
    void BuildBoxes(engine::GameObject& root, const char* container, const std::vector<LevelBox>& boxes,
                    const std::vector<std::shared_ptr<engine::Material>>& materials, bool ground) const;
    void BuildFences(engine::GameObject& root) const;
    void BuildEntries(engine::GameObject& root) const;

    LevelDescription description_;
    LevelLook look_;
    std::vector<LevelValueApply> applies_;                            // per entry
    std::vector<std::shared_ptr<engine::Material>> groundMaterials_;  // per ground box
    std::vector<std::shared_ptr<engine::Mesh>> groundMeshes_;         // per ground box
    std::vector<std::shared_ptr<engine::Material>> wallMaterials_;    // per wall box
    std::shared_ptr<engine::Material> fenceMaterial_;
};
