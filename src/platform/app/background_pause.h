#pragma once

#include <functional>

union SDL_Event;

namespace engine {

class EngineContext;

// What the windowed loop does when the app goes to the background (minimised, hidden, sent away on a phone) and
// comes back. Away: the loop runs no frames, so the game's time, tweens, routines and physics stand still; what
// is held is let go, since its lifts will not come; the sound device holds its voices where they are; `onPause`
// runs once. Back: the sound goes on from there and the loop restarts its clock, so the time away does not count.
class BackgroundPause {
public:
    BackgroundPause(EngineContext& context, std::function<void()> onPause);

    // Takes an event that sends the running app away or brings the paused app back (answers true); any other
    // event, a second "away" among them, is left to the loop.
    bool Take(const SDL_Event& e);
    bool paused() const { return paused_; }

    void Pause();
    void Resume();

private:
    EngineContext& context_;
    std::function<void()> onPause_;
    bool paused_ = false;
};

}  // namespace engine
