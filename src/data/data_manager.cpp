/*
 * Keeps one shared record and passes the key helpers on to the settings store. Each store access
 * goes through Live, then that manager's context, then its settings service, so a manager must
 * exist first; the record alone can be used without one.
 */
#include "data/data_manager.h"

#include "data/game_data_json.h"
#include "data/settings_keys.h"
#include "platform/core/context_resets.h"
#include "platform/core/debug.h"
#include "platform/core/engine_context.h"
#include "platform/core/errors.h"
#include "platform/store/settings_service.h"

GameData DataManager::record;
engine::Handle<DataManager> DataManager::instance;
// Initialising this constant is what registers the reset; its value carries no other meaning.
const bool DataManager::resetsWithContext = engine::ContextResets::Add(&DataManager::ResetState);

void DataManager::ResetState() {
    record = GameData{};
    instance.Reset();
}

void DataManager::OnCreate() {
    instance = this;
    // Every new manager puts the record back to its defaults.
    UpdateData();
}

DataManager& DataManager::Live() {
    DataManager* live = instance.Get();
    if (!live) throw engine::MissingKeyError("DataManager: there is no DataManager in the scene");
    return *live;
}

engine::SettingsStore& DataManager::Store() { return Live().context().Service<engine::SettingsService>().store(); }

std::string DataManager::SceneKey(std::string_view key) {
    // Scene "Level1" with key "Seen" gives "Level1Seen".
    std::string scoped = Live().context().scene().name();
    scoped += key;
    return scoped;
}

GameData& DataManager::UpdateData() {
    GameDataInit();
    return record;
}

GameData& DataManager::UpdateData(const GameData& data) {
    // The store comes first: if there is no manager this throws and the record keeps its old
    // value.
    Store().SetString(SettingsKeys::Data, GameDataToJson(data));
    record = data;
    return record;
}

void DataManager::GameDataInit() { record = GameData{}; }

int DataManager::GetKey(std::string_view key) { return Store().GetInt(SceneKey(key), SettingsKeys::kSceneKeyDefault); }

void DataManager::SetKey(std::string_view key, int value) { Store().SetInt(SceneKey(key), value); }

float DataManager::GetFloatKey(std::string_view key) {
    return Store().GetFloat(SceneKey(key), static_cast<float>(SettingsKeys::kSceneKeyDefault));
}

void DataManager::SetFloatKey(std::string_view key, float value) { Store().SetFloat(SceneKey(key), value); }

int DataManager::GetCommonKey(std::string_view key) { return Store().GetInt(key, SettingsKeys::kCommonKeyDefault); }

void DataManager::SetCommonKey(std::string_view key, int value) { Store().SetInt(key, value); }

void DataManager::DoOnce(std::string_view key, const std::function<void(bool)>& action) {
    const int v = GetKey(key);
    // A stored -1 counts as absent too.
    if (v == SettingsKeys::kSceneKeyDefault) {
        // Marked before the action runs, so a nested call finds 1. Only another value, set through
        // SetKey, makes later calls pass false.
        SetKey(key, 1);
        if (action) action(true);
    } else if (action) {
        action(v == 1);
    }
}

void DataManager::DoOnce(std::string_view key, const std::function<void()>& action) {
    if (GetKey(key) != SettingsKeys::kSceneKeyDefault) return;
    engine::Debug::Log("DoOnce" + std::string(key));
    // Stored even when the action is empty, and before it runs, so the action cannot start itself
    // again.
    SetKey(key, 1);
    if (action) action();
}
