#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "autoplay/bot_finger.h"
#include "autoplay/bot_view.h"
#include "autoplay/headway_watch.h"
#include "autoplay/line_of_fire.h"
#include "autoplay/route_planner.h"
#include "platform/core/engine_context.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

// A bot that plays the game through the screen alone, as a finger would: it holds the on-screen stick and steers
// it along a walking route, lets go to throw when a target stands in line and in range, taps to teleport to its
// dart across what it cannot walk over, and taps the next-level and restart buttons. It reads the scene to
// decide and changes nothing but the input it queues at the end of each frame, which the game applies at the
// start of the next, exactly as it applies a real finger's. It draws nothing from the game's random source: its
// own generator is seeded from the run's seed.
class AutoplayBot {
public:
    // The dart's reach counts from the ninja; the bot throws from a little nearer.
    static constexpr float kThrowRange = 17.0f;
    // A melee fighter nearer than this is walked away from unless it can be hit.
    static constexpr float kFighterKeepAway = 3.0f;

    AutoplayBot(engine::EngineContext& context, std::uint64_t seed);

    // Makes a bot for `context` that plays at the end of each of its frames, for as long as the context lives.
    static void Install(engine::EngineContext& context, std::uint64_t seed);

    // Looks at the game as the frame left it and queues the finger's next move. Called at the end of a frame.
    void Step();

private:
    enum class Phase {
        Ready,       // the finger is up and no dart flies: put it on the stick
        Walk,        // the finger holds the stick and steers
        Release,     // the stick points at the target: let go to throw
        AwaitThrow,  // let go; the throw's clip event has not thrown yet
        Flying,      // the dart flies: the finger keeps off the screen, or taps to teleport
        Teleport,    // the tap's finger lifts; the ninja is carried to the dart
    };

    // What to throw at now, if anything stands in line and in range.
    struct Shot {
        engine::Vector3 target;
        engine::Vector3 facing;
        engine::Handle<engine::GameObject> aimedAt;  // a prop the dart is meant to strike
    };

    // Where each living enemy was last frame, for how fast it moves.
    struct Seen {
        engine::Handle<EnemyController_Base> who;
        engine::Vector3 position;
        engine::Vector3 velocity;  // metres a frame over the ground
    };

    bool ChooseShot(Shot& shot);
    void TrackEnemies();
    // An enemy dart about to strike the ninja, and the way out of its line.
    bool IncomingDart(engine::Vector3& sidestep) const;
    // Where a dart thrown now meets `enemy`, if it keeps going as it goes.
    engine::Vector3 Lead(const BotView::Enemy& enemy) const;
    // Whether a dart thrown at `target` gets there, striking nothing on the way; or, given `aimedAt`, whether the
    // first thing it strikes is `aimedAt`. `facing` is the facing that throws it there.
    bool InLine(const engine::Vector3& target, engine::Vector3& facing, const engine::GameObject* aimedAt) const;
    // The direction to walk in this frame; zero to stand.
    engine::Vector3 WalkDirection();
    engine::Vector3 FollowRoute(const engine::Vector3& goal);
    // How far short of `goal` a walk from `from` ends (0: it gets there).
    float ShortBy(const engine::Vector3& from, const engine::Vector3& goal);
    // Ground in line, across what the walk cannot cross, from which the walk toward `goal` ends nearer it.
    bool FindLanding(const engine::Vector3& goal, engine::Vector3& landing);
    const BotView::Enemy* NearestEnemy();
    // Feeds the watch what the ninja gained this frame, and tries another way when it gained nothing for long.
    void WatchHeadway();
    void TryAnotherWay();
    // A spot the walk gets to from which a dart reaches a living enemy, or only a prop in front of it.
    bool FindVantage(engine::Vector3& spot);
    // Some reachable ground a few metres off, picked at random.
    bool FindElsewhere(engine::Vector3& spot);
    void PressButton(const engine::Vector2& at);
    void WatchLevel();
    void Steer(const engine::Vector3& direction);
    bool ShouldTeleport();
    engine::Vector2 StickCentre() const;
    void Log(const char* what) const;

    engine::EngineContext& context_;
    std::mt19937 random_;
    BotView view_;
    BotFinger finger_;
    RoutePlanner planner_;
    LineOfFire lineOfFire_;
    Route route_;    // toward what the ninja walks to
    Route scratch_;  // for the other questions of a frame
    std::vector<Seen> seen_;
    std::vector<Seen> lastSeen_;

    Phase phase_ = Phase::Ready;
    std::int64_t phaseFrames_ = 0;  // frames since the phase began
    Shot shot_{};
    // A throw made to carry the ninja over what the route cannot cross, toward this point.
    bool crossing_ = false;
    engine::Vector3 crossingGoal_;
    float crossingReach_ = 0.0f;  // how far short of it the walk ended before the throw

    // The end panels: frames the one shown has been up, and whether the finger is on its button.
    std::int64_t panelFrames_ = 0;
    bool buttonDown_ = false;

    // The level in play, when it began (game time) and how it went.
    engine::Handle<engine::GameObject> level_;
    int levelNumber_ = 0;
    float levelStart_ = 0.0f;
    bool reported_ = false;

    // Whether the ninja makes headway while the stick is pushed.
    engine::Vector3 lastProgressAt_;
    std::int64_t stuckFrames_ = 0;
    std::int64_t wanderFrames_ = 0;
    engine::Vector3 wander_;

    // Without headway for some seconds, the bot tries other ways in turn: a walk to a spot with a line of fire,
    // another enemy to go for, a walk to some other ground.
    HeadwayWatch watch_;
    int ways_ = 0;                                  // ways tried in this level
    engine::Handle<EnemyController_Base> shunned_;  // left alone for now, while another enemy lives
    std::int64_t shunFrames_ = 0;
    bool detour_ = false;  // walking to `detourTo_` first
    engine::Vector3 detourTo_;
    std::int64_t detourFrames_ = 0;
};
