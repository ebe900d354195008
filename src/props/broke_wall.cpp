#include "props/broke_wall.h"

#include "data/sound/game_sounds.h"
#include "framework/event_code.h"
#include "framework/name_code.h"
#include "framework/search_utils.h"
#include "level/game_manager.h"
#include "level/level_manager.h"
#include "props/prop_events.h"

namespace {

void CollectBricks(const engine::GameObject& object, std::vector<engine::Handle<Wall_Single>>& out, bool top) {
    if (!top && !object.activeSelf()) return;
    if (auto* brick = object.GetComponent<Wall_Single>()) out.emplace_back(brick);
    const engine::Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i) CollectBricks(t.GetChild(i).gameObject(), out, false);
}

}  // namespace

void Broke_Wall::OnCreate() {
    Broke_Base::OnCreate();
    if (engine::GameObject* broken = brokenObj.Get()) CollectBricks(*broken, wall_Singles, true);
    // The sparks a dart strikes off its bricks once they fly, one a brick at most at a time, each with the
    // routine that hides it; and the bricks' listeners, which join when the bricks are shown.
    if (LevelManager* levels = LevelManager::Instance()) {
        const int bricks = static_cast<int>(wall_Singles.size());
        levels->NeedClones(NameCode::PoolDartCollisionPart, bricks);
        for (int i = 0; i < bricks; ++i) levels->NeedRoutine(SearchUtils::DelayHide({}, {}));
        levels->NeedListeners(EventCode::ArriveFinishLine, bricks);
    }
}

void Broke_Wall::Break(const engine::Vector3& dartPosition) {
    if (broken_) return;
    broken_ = true;
    if (GameManager* game = GameManager::Instance()) {
        game->SpawnCollisionParticle(propType, dartPosition);
        game->BulletTime();
    }
    PlayGameSound(GameSound::HitProp);
    PropEvents::Broken(*this, propType);
    ShowBroken();
    PlayGameSound(GameSound::Break);
    AddForce();
}

void Broke_Wall::AddForce() {
    IsEnableCollider(true);
    for (const auto& handle : wall_Singles)
        if (Wall_Single* brick = handle.Get()) brick->AddForce(force);
}
