#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/singleton_manager.h"
#include "level/player_seam.h"
#include "platform/core/game_object.h"
#include "platform/core/handle.h"
#include "platform/routine/routine.h"
#include "platform/ui/text.h"

class LevelMessage;

// Plays one level at a time under the object "LevelParent": instantiates the level template for the level
// number, shows the number, counts the level's enemies for the progress bar and the finish line, and replaces
// the level on restart and on advance. A replaced level is deactivated at once and destroyed at the end of that
// frame, so handles to its enemies read empty from then on.
class LevelManager : public SingletonManager<LevelManager> {
public:
    // Set in the scene.
    std::vector<std::string> levels;  // level template names, in play order; at least one
    engine::Handle<engine::Text> levelNumText;
    bool isUsePre = false;  // true: start at the level the settings store holds; false: at level 1
    int startLevel = 0;     // above 0: start at this level instead (a run asked for a level); the store is untouched
    PlayerSeam player;      // the player controller's reset and victory walk

    engine::Handle<engine::GameObject> levelParent;
    engine::Handle<engine::GameObject> currentLevel;
    int enemyTotalCount = 0;
    int enemyCurrentCount = 0;

    int LevelNum() const { return levelNum; }
    void LevelNum(int value) { levelNum = value; }
    engine::GameObject* CurrentLevel() const { return currentLevel.Get(); }

    // Instantiates the level for the level number: its template, or past the end of the list one drawn at random.
    void LoadLevel();
    // The next number (stored at once), a fresh level, then the player, the game manager and the UI reset.
    void NextLevel();
    // The current level's template again, same number; then the player, the game manager and the UI reset.
    void ReStartLevel();
    // A level template now made under another name (a level file edited while played): the list and the level
    // in play take the new name, so that a restart makes the new template.
    void RenameLevel(const std::string& from, const std::string& to);
    // The LevelMessage on the current level's root, or null.
    LevelMessage* GetLevelMessage() const;

    // Called by the level's objects while the level is built (in their creation steps): `count` more clones of
    // the pool `poolKey` that the object may take in play. Once the level is made, each pool is stocked with
    // that many spare clones (Pool::Stock), so that play does not clone. Ignored at any other time.
    void NeedClones(std::string_view poolKey, int count);
    // Likewise: `count` more listeners of the event `eventName` that the level's objects may add in play (the
    // event center gets room for them), and a routine that one of them may run in play, made and not started:
    // the scheduler keeps a record for each, and all of them are held until the level's first frame step, then
    // dropped unrun, so that their frames wait for the routines of their kinds.
    void NeedListeners(std::string_view eventName, int count);
    void NeedRoutine(engine::Routine routine);

    // Called by each enemy at its start and when it dies.
    void AddEnemyCount();
    void ReduceEnemyCount();
    // No enemy of the level is left (a level without enemies admits the player at once).
    bool CanEnterNextLevel() const { return enemyCurrentCount < 1; }

    // Called by the level's start watch in the level's first frame step, once its enemies have counted themselves.
    void LevelStarted(const engine::GameObject& level);

    // The label's text for a level number: "Level 07", "Level 10", "Level 123".
    static std::string LevelLabel(int levelNum);

protected:
    void OnCreate() override;

private:
    // Instantiates `templateName` as the current level, named exactly after it.
    bool MakeLevel(const std::string& templateName);
    // Stocks the pools with what the level just made asked for.
    void StockPools();
    // Room for the listeners and routines the level just made asked for.
    void ReserveListenersAndRoutines();
    // Room in the physics world for every body, collider and joint of the scene with its new level (pool
    // clones included), so that none of them joining in play grows a list.
    void ReservePhysics();
    // Deactivates the current level now and destroys it at the end of the frame.
    void RetireCurrentLevel();
    // The player, the game manager and the UI, in that order, for a fresh level.
    void ResetForFreshLevel();

    int levelNum = 1;
    // How many more of something (clones of a pool, listeners of an event) the level being built asks for.
    struct Need {
        std::string key;
        int count = 0;
    };
    // Adds `count` to the need of `key` in `needs`, while the level is being built.
    void AddNeed(std::vector<Need>& needs, std::string_view key, int count) const;
    std::vector<Need> cloneNeeds_;     // by pool key
    std::vector<Need> listenerNeeds_;  // by event name
    std::vector<engine::Routine> routineNeeds_;
    bool gatheringNeeds_ = false;
};
