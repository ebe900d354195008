#pragma once

#include "platform/input/input.h"
#include "platform/math/vector2.h"

// The bot's one finger on the screen: it goes down, moves and lifts by queuing pointer events into the game's
// input, exactly as the window queues a real finger's. The events are applied at the start of the next frame.
class BotFinger {
public:
    // A touch finger id of its own, so that a mouse in the window does not take it over.
    static constexpr int kFinger = 0;

    void Down(engine::Input& input, const engine::Vector2& at);
    void MoveTo(engine::Input& input, const engine::Vector2& at);
    void Up(engine::Input& input, const engine::Vector2& at);

    bool held() const { return held_; }
    engine::Vector2 position() const { return position_; }

private:
    void Queue(engine::Input& input, engine::InputEvent::Type type, const engine::Vector2& at);

    bool held_ = false;
    engine::Vector2 position_{};
};
