/*
 * Turns presses, drags and lifts into queued pointer events, with held_ dropping a second press
 * and a move or lift without one.
 */
#include "autoplay/bot_finger.h"

void BotFinger::Queue(engine::Input& input, engine::InputEvent::Type type, const engine::Vector2& at) {
    engine::InputEvent event;
    event.type = type;
    event.finger = kFinger;
    event.position = at;
    input.Queue(event);
    position_ = at;
}

void BotFinger::Down(engine::Input& input, const engine::Vector2& at) {
    if (held_) return;
    held_ = true;
    Queue(input, engine::InputEvent::Type::PointerDown, at);
}

void BotFinger::MoveTo(engine::Input& input, const engine::Vector2& at) {
    // position_ is the point last queued, so a finger kept still adds no events.
    if (!held_ || (at.x == position_.x && at.y == position_.y)) return;
    Queue(input, engine::InputEvent::Type::PointerMove, at);
}

void BotFinger::Up(engine::Input& input, const engine::Vector2& at) {
    if (!held_) return;
    held_ = false;
    Queue(input, engine::InputEvent::Type::PointerUp, at);
}
