#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "data/game_data.h"
#include "framework/base_func_manager.h"
#include "platform/core/handle.h"
#include "platform/store/settings_store.h"

// Holds the game data record in memory and offers the settings-store helpers: keys scoped to the current scene,
// unscoped keys and once-flags. Everything is static and starts afresh with each context; the helpers reach the
// store of the scene of the last DataManager created, and throw MissingKeyError when there is none.
class DataManager : public BaseFuncManager {
public:
    static constexpr std::string_view kClassName = "DataManager";
    std::string_view ClassName() const override { return kClassName; }

    // The record, made on creation.
    static GameData& gameData() { return record; }
    static void gameData(const GameData& value) { record = value; }

    // No record: GameDataInit. A record: written to "Data" as JSON text, then kept as gameData. Either way
    // answers gameData.
    static GameData& UpdateData();
    static GameData& UpdateData(const GameData& data);
    // gameData <- the default record.
    static void GameDataInit();

    // The scene's name followed by `key` (no separator); -1 when absent.
    static int GetKey(std::string_view key);
    static void SetKey(std::string_view key, int value);
    static float GetFloatKey(std::string_view key);
    static void SetFloatKey(std::string_view key, float value);
    // `key` as it stands; -1 when absent.
    static int GetCommonKey(std::string_view key);
    static void SetCommonKey(std::string_view key, int value);

    // A flag that shows something until it is marked done: a fresh key becomes 1 and the action gets true; while
    // the key holds 1 it gets true; once it holds anything else, false.
    static void DoOnce(std::string_view key, const std::function<void(bool)>& action);
    // Runs the action the first time only (the key absent), with the log line "DoOnce" + key, and stores 1.
    static void DoOnce(std::string_view key, const std::function<void()>& action);

protected:
    void OnCreate() override;

private:
    static DataManager& Live();
    static engine::SettingsStore& Store();
    static std::string SceneKey(std::string_view key);

    // The default record and no manager, for each new context.
    static void ResetState();

    // Defined beside their reset, so that whatever uses them also links the reset in.
    static GameData record;
    static engine::Handle<DataManager> instance;
    static const bool resetsWithContext;
};
