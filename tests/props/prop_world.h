#pragma once

#include <string>
#include <vector>

#include "../level/game_world.h"
#include "platform/core/game_object.h"
#include "platform/math/vector3.h"

// The game scene playing one level that holds real templates at given places (relative to the level, whose
// player starts at the origin), started and stepped twice; and a stand-in dart to throw at them.
class PropWorld {
public:
    struct Placed {
        std::string templateName;
        engine::Vector3 at;
    };

    explicit PropWorld(std::vector<Placed> placed);

    GameWorld& game() { return game_; }
    engine::EngineContext& context() { return game_.context(); }
    void Step(int frames = 1) { game_.Step(frames); }
    void StepSeconds(double seconds) { game_.StepSeconds(seconds); }

    // The instance of the i-th placed template.
    engine::GameObject& Get(std::size_t index);
    template <class T>
    T& Get(std::size_t index) {
        return *Get(index).GetComponent<T>();
    }
    // A small solid ball tagged "Dart" at `from`, flying at `velocity` without gravity.
    engine::GameObject& Throw(const engine::Vector3& from, const engine::Vector3& velocity);
    // Steps until the i-th placed object was hidden; false if it was not within a second.
    bool StepUntilHidden(std::size_t index);
    // Where the level is in the world.
    engine::Vector3 Level(const engine::Vector3& at);

private:
    GameWorld game_;
    std::size_t count_;
};
