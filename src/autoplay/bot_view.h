#pragma once

#include <string_view>
#include <vector>

#include "enemy/enemy_controller_base.h"
#include "framework/game_types.h"
#include "platform/core/engine_context.h"
#include "platform/core/game_object.h"
#include "platform/core/handle.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "props/broke_base.h"

// The kinds of enemy the bot tells apart.
enum class BotEnemyKind { Guard, Fighter, Thrower, Brute };

// What the bot sees of the game at the end of a frame, as a player would see it on the screen: the ninja, the
// living enemies, the props and coins still there, the finish line, the end panels and where their buttons are.
// Reading it changes nothing in the game.
struct BotView {
    struct Enemy {
        engine::Handle<EnemyController_Base> who;
        engine::Vector3 position;
        BotEnemyKind kind = BotEnemyKind::Guard;
        float attackDistance = 0.0f;
        float traceDistance = 0.0f;
    };
    struct Prop {
        engine::Handle<Broke_Base> who;
        engine::Vector3 position;
        PropType kind = PropType::Box;
        float radius = 0.0f;  // what breaking it reaches
    };

    bool playing = false;  // there is a ninja and a level
    int level = 0;
    engine::Handle<engine::GameObject> levelObject;

    engine::Vector3 player;
    engine::Vector3 facing = engine::Vector3::forward;
    engine::Vector3 hand;  // where a fresh dart appears, relative to the body, in its own axes
    bool dead = false;
    bool winning = false;
    bool hurt = false;  // knocked back: the stick walks nothing for now
    int health = 0;
    bool dartOut = false;
    engine::Vector3 dart;

    engine::Vector3 cameraForward = engine::Vector3::forward;
    engine::Vector2 screen{540.0f, 960.0f};

    std::vector<Enemy> enemies;  // living ones
    std::vector<Prop> props;     // intact ones
    std::vector<engine::Vector3> coins;

    bool hasFinish = false;
    engine::Vector3 finish;
    bool finishOpen = false;  // no enemy is left, so the line admits the ninja

    bool restartShown = false;
    bool nextShown = false;
    engine::Vector2 restartButton;
    engine::Vector2 nextButton;

    // Reads the game of `context` (its singletons and its current level).
    void Read(engine::EngineContext& context);

    static BotEnemyKind KindOf(std::string_view typeName);
};
