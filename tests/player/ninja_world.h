#pragma once

#include <string>
#include <vector>

#include "content/game_scene.h"
#include "platform/core/engine_context.h"
#include "platform/math/vector2.h"
#include "player/dart_player.h"
#include "player/player_controller.h"
#include "support/test_world.h"

namespace player_test {

// A yard 14 m wide and 40 m long, walled round; the ninja starts at (0, 0, -15) facing the finish line at z = 15.
// No enemies: the finish line admits the ninja at once.
extern const char* const kYard;

// The game scene in a fresh world (1/60 s frames, a 540 x 960 screen, settings and the event log in memory),
// playing one level made from a level file's text, with the real ninja, joystick, darts and pools.
class NinjaWorld {
public:
    explicit NinjaWorld(const std::string& levelText = kYard);

    testing_support::TestWorld& world() { return world_; }
    engine::EngineContext& context() { return world_.context(); }
    GameScene& scene() { return scene_; }
    PlayerController& player() { return *scene_.player.Get(); }
    engine::Transform& ninja() { return *scene_.ninja.Get(); }
    engine::Animator& animator() { return *player().m_aniController->m_Ani.Get(); }

    void Step(int frames = 1) { world_.Step(frames); }
    void StepSeconds(double seconds) { world_.StepSeconds(seconds); }
    bool StepUntil(const std::function<bool()>& condition, double maxSeconds = 2.0) {
        return world_.StepUntil(condition, maxSeconds);
    }

    // The mouse (the primary pointer), in screen pixels from the bottom-left corner.
    void Down(engine::Vector2 at);
    void MoveTo(engine::Vector2 at);
    void Up(engine::Vector2 at);
    // A press and a release in one frame, then that frame.
    void Tap(engine::Vector2 at);
    // Pushes the stick from the lower middle of the screen toward `direction` (screen axes) and holds it there
    // for `frames`.
    void Push(engine::Vector2 direction, int frames = 6);
    // Lets go of the stick and waits for the throw that follows; the dart thrown, or null.
    Dart_Player* LetGoAndThrow();

    // The event log's lines of one event.
    std::vector<std::string> Events(const std::string& event);
    // A number field of an event line.
    static double Field(const std::string& line, const std::string& key);

    static constexpr engine::Vector2 kStick{270.0f, 300.0f};

private:
    testing_support::TestWorld world_;
    GameScene scene_;
    engine::Vector2 held_{};
};

}  // namespace player_test
