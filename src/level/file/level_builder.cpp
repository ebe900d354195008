/*
 * Turns a level description into game objects. The constructor does the work that is the same for
 * every instance: it looks up value functions and makes materials and meshes, in lists that run
 * parallel to the description's lists. Build then only reads them, creating boxes, fences and
 * player markers before the entries. Since the lists are matched by index, they must keep the
 * length and order of the lists they were made from.
 */
#include "level/file/level_builder.h"

#include <exception>
#include <utility>

#include "framework/name_code.h"
#include "level/file/level_entry_id.h"
#include "level/file/level_message.h"
#include "platform/core/debug.h"
#include "platform/core/engine_context.h"
#include "platform/physics/box_collider.h"
#include "props/fence_wall.h"

namespace {

// Names the parent object for a kind of entry. The last return is reached only by a value outside
// the listed kinds.
const char* ContainerOf(LevelEntryKind kind) {
    switch (kind) {
        case LevelEntryKind::FinishLine: return "FinishLine";
        case LevelEntryKind::Enemy: return "Enemies";
        case LevelEntryKind::Prop: return "Props";
        case LevelEntryKind::Coin: return "Coins";
        case LevelEntryKind::ArrowMark: return "ArrowMarks";
        case LevelEntryKind::Tip: return "Tips";
    }
    return "Entries";
}

// Position and yaw are local to the parent, so a level moves and turns with its root.
engine::GameObject& Place(engine::EngineContext& context, const char* name, const LevelPoint& point,
                          engine::Transform& parent) {
    engine::GameObject& object = context.CreateObject(name, &parent);
    object.transform().SetLocalPosition(point.position);
    object.transform().SetLocalRotation(engine::Quaternion::Euler(0.0f, point.yaw, 0.0f));
    return object;
}

}  // namespace

LevelBuilder::LevelBuilder(LevelDescription description, const LevelTemplateCatalog& catalog)
    : description_(std::move(description)) {
    applies_.reserve(description_.entries.size());
    for (const LevelEntry& entry : description_.entries) {
        const LevelTemplateEntry* known = catalog.Find(entry.templateName);
        // An unknown template still gets an empty function, which keeps applies_ in step with the
        // entries; BuildEntries tests for it before calling.
        applies_.push_back(known ? known->apply : LevelValueApply{});
    }
    for (const LevelBox& box : description_.ground) {
        groundMaterials_.push_back(look_.Ground(box));
        groundMeshes_.push_back(LevelLook::GroundMesh(box));
    }
    // One material serves all walls without a colour of their own; a coloured wall gets its own.
    const auto plainWall = LevelLook::Plain("Wall", LevelLook::kWall);
    for (const LevelBox& box : description_.walls)
        wallMaterials_.push_back(box.color ? LevelLook::Plain("Wall", *box.color) : plainWall);
    fenceMaterial_ = LevelLook::Plain("Fence", LevelLook::kFence);
}

void LevelBuilder::Build(engine::GameObject& root) const {
    engine::EngineContext& context = root.context();
    // The "Ground" container is made even with no ground boxes, while the wall and fence
    // containers appear only when they have content.
    BuildBoxes(root, "Ground", description_.ground, groundMaterials_, true);
    if (!description_.walls.empty()) BuildBoxes(root, "Walls", description_.walls, wallMaterials_, false);
    if (!description_.fenceWalls.empty()) BuildFences(root);

    auto& message = root.AddComponent<LevelMessage>();
    message.playerStartPos = Place(context, "PlayerStartPos", description_.playerStart, root.transform()).transform();
    message.playerEndPos = Place(context, "PlayerEndPos", description_.playerEnd, root.transform()).transform();

    BuildEntries(root);
}

void LevelBuilder::BuildBoxes(engine::GameObject& root, const char* container, const std::vector<LevelBox>& boxes,
                              const std::vector<std::shared_ptr<engine::Material>>& materials, bool ground) const {
    engine::EngineContext& context = root.context();
    engine::GameObject& parent = context.CreateObject(container, &root.transform());
    const int layer = ground ? NameCode::LayerGround : NameCode::LayerObstacle;
    parent.SetLayer(layer);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const LevelBox& box = boxes[i];
        engine::GameObject& object = Place(context, box.name.c_str(), {box.position, box.yaw}, parent.transform());
        object.SetLayer(layer);
        if (!ground) object.SetTag(std::string(NameCode::Wall));
        // A box's position is the middle of its bottom face, so the collider and mesh are raised
        // by half the height: a box 2 high placed at y = 0 spans 0 to 2.
        const engine::Vector3 center{0.0f, box.size.y * 0.5f, 0.0f};
        object.AddComponent<engine::BoxCollider>(box.size, center);
        // Walls pass no mesh of their own; only the ground has a prepared mesh per box.
        LevelLook::AddBoxMesh(object, box.size, center, materials[i], !ground, ground ? groundMeshes_[i] : nullptr);
    }
}

void LevelBuilder::BuildFences(engine::GameObject& root) const {
    engine::EngineContext& context = root.context();
    engine::GameObject& parent = context.CreateObject("FenceWalls", &root.transform());
    for (const FenceWallEntry& entry : description_.fenceWalls) {
        engine::GameObject& fence = BuildFenceWall(context, entry, &parent.transform());
        // FenceWall's walls are bare colliders; give each its posts and rails so that the fence is seen.
        engine::Transform* walls = fence.transform().Find(FenceWall::kContainerName);
        if (!walls) continue;
        for (int i = 0; i < walls->childCount(); ++i) {
            engine::GameObject& wall = walls->GetChild(i).gameObject();
            wall.SetTag(std::string(NameCode::Wall));
            // The visible fence takes its size and centre from the collider, so what is seen
            // matches what blocks. A wall without a box collider gets the tag but no mesh.
            if (const auto* collider = wall.GetComponent<engine::BoxCollider>())
                LevelLook::AddFenceMesh(wall, collider->size(), collider->center(), fenceMaterial_);
        }
    }
}

void LevelBuilder::BuildEntries(engine::GameObject& root) const {
    engine::EngineContext& context = root.context();
    // One slot per kind, filled when the first entry of that kind is built, so kinds without
    // buildable entries leave no empty container. The kind's numeric value is the index and must
    // stay below the size of kLevelEntryKinds.
    engine::GameObject* containers[kLevelEntryKinds.size()] = {};
    for (std::size_t i = 0; i < description_.entries.size(); ++i) {
        const LevelEntry& entry = description_.entries[i];
        // Checked before the container is touched and before the recipe is dereferenced; a missing
        // template costs only its own entry.
        if (!context.templates().Has(entry.templateName)) {
            engine::Debug::LogError("level '" + description_.name + "': " + entry.pointer + " names the template '" +
                                    entry.templateName + "', which the game has not made; it is left out");
            continue;
        }
        // A reference to the slot, so that the container created on the next line is remembered
        // for later entries of the same kind.
        engine::GameObject*& container = containers[static_cast<std::size_t>(entry.kind)];
        if (!container) container = &context.CreateObject(ContainerOf(entry.kind), &root.transform());
        // The entry is placed and given its values inside its own build, so that they are there for its
        // creation steps even when the level is built in the live scene.
        const engine::TemplateRecipe recipe = *context.templates().Find(entry.templateName);
        const LevelValueApply& apply = applies_[i];
        context.Instantiate(
            [&](engine::GameObject& instance) {
                // The recipe runs first, so the entry's position and yaw replace any it sets on
                // the instance. The values come last, when the recipe's components and the
                // LevelEntryId are already there.
                recipe(instance);
                instance.transform().SetLocalPosition(entry.place.position);
                instance.transform().SetLocalRotation(engine::Quaternion::Euler(0.0f, entry.place.yaw, 0.0f));
                instance.AddComponent<LevelEntryId>(entry.id, entry.templateName);
                if (!apply) return;
                try {
                    // If this throws a standard exception, the instance stays in the level with
                    // whatever was applied before the failure, and the remaining entries are still
                    // built.
                    apply(instance, entry.values);
                } catch (const std::exception& e) {
                    engine::Debug::LogError("level '" + description_.name + "': the values of " + entry.pointer +
                                            " (" + entry.templateName + ") could not all be applied: " + e.what());
                }
            },
            entry.id, &container->transform());
    }
}
