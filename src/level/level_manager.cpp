#include "level/level_manager.h"

#include <algorithm>

#include "data/settings_keys.h"
#include "framework/event_center.h"
#include "framework/event_log.h"
#include "level/file/level_message.h"
#include "level/game_manager.h"
#include "level/level_start_watch.h"
#include "platform/core/debug.h"
#include "platform/core/engine_context.h"
#include "platform/core/errors.h"
#include "platform/physics/collider.h"
#include "platform/physics/joint.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/routine/routine_scheduler.h"
#include "platform/store/settings_service.h"
#include "pool/l_pool_manager.h"
#include "ui/ui_manager.h"

void LevelManager::OnCreate() {
    SingletonManager<LevelManager>::OnCreate();
    if (Instance() != this) return;  // a second level manager is on its way out
    levelParent = context().CreateObject("LevelParent");
    if (startLevel > 0) {
        levelNum = startLevel;
    } else if (isUsePre) {
        levelNum = SettingsKeys::LevelNum.Read(context().Service<engine::SettingsService>().store());
        if (levelNum < 1) {
            // Only a damaged store holds such a number; the first level is played and the store is left alone.
            engine::Debug::LogError("LevelManager: the stored level number " + std::to_string(levelNum) +
                                    " is below 1; level 1 is played");
            levelNum = 1;
        }
    } else {
        levelNum = 1;
    }
    LoadLevel();
}

void LevelManager::LoadLevel() {
    enemyTotalCount = 0;
    enemyCurrentCount = 0;
    const int count = static_cast<int>(levels.size());
    if (count == 0 || levelNum < 1) {
        engine::Debug::LogError("LevelManager: there is no level " + std::to_string(levelNum) + " among " +
                                std::to_string(count) + " level templates; no level is loaded");
        return;
    }
    // Past the end of the list the number keeps counting while the levels repeat at random.
    const int index = levelNum > count ? context().random().Range(0, count) : levelNum - 1;
    if (!MakeLevel(levels[static_cast<std::size_t>(index)])) return;
    if (engine::Text* label = levelNumText.Get()) label->text = LevelLabel(levelNum);
}

std::string LevelManager::LevelLabel(int number) {
    return (number <= 9 ? "Level 0" : "Level ") + std::to_string(number);
}

bool LevelManager::MakeLevel(const std::string& templateName) {
    engine::GameObject* parent = levelParent.Get();
    if (!parent) parent = &context().CreateObject("LevelParent");
    levelParent = parent;
    engine::GameObject* level = nullptr;
    cloneNeeds_.clear();
    listenerNeeds_.clear();
    routineNeeds_.clear();
    gatheringNeeds_ = true;
    try {
        level = &context().Instantiate(templateName, &parent->transform());
    } catch (const engine::MissingKeyError& e) {
        gatheringNeeds_ = false;
        engine::Debug::LogError(std::string("LevelManager: ") + e.what() + "; no level is loaded");
        return false;
    }
    gatheringNeeds_ = false;
    StockPools();
    ReservePhysics();
    ReserveListenersAndRoutines();
    level->SetName(templateName);
    currentLevel = level;
    level->AddComponent<LevelStartWatch>();
    EventLog::Of(context()).Add("level_loaded").Int("level", levelNum).Text("template", templateName);
    return true;
}

namespace {

// Components of kind T in the scene, active or not, leaving out objects on their way out (a retired level).
template <class T>
std::size_t CountStaying(const engine::EngineContext& context) {
    std::size_t count = 0;
    for (const T* component : context.scene().FindObjectsOfType<T>(true)) {
        bool staying = true;
        for (const engine::Transform* t = &component->transform(); t && staying; t = t->parent())
            staying = !t->gameObject().destroying();
        if (staying) ++count;
    }
    return count;
}

}  // namespace

void LevelManager::ReservePhysics() {
    engine::EngineContext& ctx = context();
    engine::PhysicsWorld::Of(ctx).Reserve(CountStaying<engine::RigidBody>(ctx), CountStaying<engine::Collider>(ctx),
                                          CountStaying<engine::Joint>(ctx));
}

void LevelManager::AddNeed(std::vector<Need>& needs, std::string_view key, int count) const {
    if (!gatheringNeeds_ || count <= 0) return;
    for (Need& need : needs)
        if (need.key == key) {
            need.count += count;
            return;
        }
    needs.push_back({std::string(key), count});
}

void LevelManager::NeedClones(std::string_view poolKey, int count) { AddNeed(cloneNeeds_, poolKey, count); }

void LevelManager::StockPools() {
    for (const Need& need : cloneNeeds_) {
        try {
            LPoolManager::GetPool(need.key).Stock(need.count);
        } catch (const engine::MissingKeyError&) {
            // A scene without that pool: whoever releases from it meets the missing key in play, as before.
        }
    }
    cloneNeeds_.clear();
}

void LevelManager::NeedListeners(std::string_view eventName, int count) { AddNeed(listenerNeeds_, eventName, count); }

void LevelManager::NeedRoutine(engine::Routine routine) {
    if (gatheringNeeds_ && routine) routineNeeds_.push_back(std::move(routine));
}

void LevelManager::ReserveListenersAndRoutines() {
    if (EventCenter* events = EventCenter::Instance()) {
        for (const Need& need : listenerNeeds_)
            events->ReserveListeners(need.key, static_cast<std::size_t>(need.count));
        events->ReserveTriggerRoom();
    }
    listenerNeeds_.clear();
    context().Service<engine::RoutineScheduler>().Reserve(routineNeeds_.size());
}

void LevelManager::RetireCurrentLevel() {
    engine::GameObject* old = currentLevel.Get();
    currentLevel.Reset();
    if (!old) return;
    // Deactivation disables its enemies and wall pieces at once (their listeners leave the event center); the
    // objects go at the end of the frame, and every handle to them reads empty from then on.
    old->SetActive(false);
    context().Destroy(*old);
}

void LevelManager::NextLevel() {
    ++levelNum;
    EventLog::Of(context()).Add("level_advanced").Int("level", levelNum);
    SettingsKeys::LevelNum.Write(context().Service<engine::SettingsService>().store(), levelNum);
    RetireCurrentLevel();
    LoadLevel();
    ResetForFreshLevel();
}

void LevelManager::ReStartLevel() {
    enemyTotalCount = 0;
    enemyCurrentCount = 0;
    EventLog::Of(context()).Add("level_restarted").Int("level", levelNum);
    engine::GameObject* current = currentLevel.Get();
    if (!current) {
        engine::Debug::LogError("LevelManager: there is no level in play to restart");
        return;
    }
    const auto it = std::find(levels.begin(), levels.end(), current->name());
    if (it == levels.end()) {
        engine::Debug::LogError("LevelManager: no level template is named '" + current->name() +
                                "'; the level is not restarted");
        return;
    }
    const std::string templateName = *it;
    RetireCurrentLevel();
    MakeLevel(templateName);
    ResetForFreshLevel();
}

void LevelManager::RenameLevel(const std::string& from, const std::string& to) {
    std::replace(levels.begin(), levels.end(), from, to);
    if (engine::GameObject* current = currentLevel.Get(); current && current->name() == from) current->SetName(to);
}

void LevelManager::ResetForFreshLevel() {
    player.Init();
    if (GameManager* game = GameManager::Instance()) game->Init();
    if (UIManager* ui = UIManager::instance.Get()) ui->Init();
}

LevelMessage* LevelManager::GetLevelMessage() const {
    engine::GameObject* level = currentLevel.Get();
    return level ? level->GetComponent<LevelMessage>() : nullptr;
}

void LevelManager::AddEnemyCount() {
    ++enemyTotalCount;
    enemyCurrentCount = enemyTotalCount;
}

void LevelManager::ReduceEnemyCount() {
    --enemyCurrentCount;
    if (enemyTotalCount <= 0) return;  // nothing counted in: there is no bar to move
    const float progress = 1.0f - static_cast<float>(enemyCurrentCount) / static_cast<float>(enemyTotalCount);
    if (UIManager* ui = UIManager::instance.Get()) ui->UpdateLevelFillImage(progress);
}

void LevelManager::LevelStarted(const engine::GameObject& level) {
    // Dropped together on the thread that plays (a window builds its first level on a build thread, and the
    // frame store keeps its lists per thread), the frames wait there for the routines of their kinds.
    routineNeeds_.clear();
    if (currentLevel.Get() != &level) return;
    EventLog::Of(context())
        .Add("level_started")
        .Int("level", levelNum)
        .Text("template", level.name())
        .Int("enemies", enemyTotalCount);
}
