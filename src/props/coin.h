#pragma once

#include "framework/base_behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/handle.h"
#include "platform/math/vector3.h"
#include "platform/physics/collider.h"
#include "platform/routine/routine.h"
#include "platform/tween/ease.h"

class GameManager;

// A money pickup. Once shown it rises with its trail, pauses a second and is collected: the game manager shrinks
// it away and flies one money icon worth 5 into the counter, and once that is done the coin is deactivated, so that
// a dropped coin goes back to its pool. A coin lying in the level is shown when the player,
// a dart or a flying wall piece touches it, or when a box or barrel breaks near it; an enemy's dropped coin is
// shown at once (through the message "Show").
class Coin : public BaseBehaviour {
public:
    static constexpr int kPrice = 5;
    static constexpr float kPauseSeconds = 1.0f;
    static constexpr float kDefaultOffestY = 1.2f;
    static constexpr float kDefaultUpTime = 0.45f;

    float offestY = kDefaultOffestY;  // how far above the start the coin rises
    float upTime = kDefaultUpTime;    // seconds of the rise
    engine::Ease upEase = engine::Ease::OutBack;
    engine::Handle<engine::GameObject> trail;     // shown only while rising and pausing
    engine::Handle<engine::Collider> m_Collider;  // its own trigger, taken when enabled

    // Starts the rise from `startPos`'s height and then the collection; the trigger is switched off first, so a
    // coin is shown and pays once.
    void Show(const engine::Vector3& startPos);
    // Whether Show ran since the coin was last enabled.
    bool shown() const { return shown_; }

protected:
    // Gives the hidden trail's streak and sparkles their room, so that the first rise grows no list.
    void OnCreate() override;
    void OnEnable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    // "Show": Show from where the coin stands.
    bool OnMessage(std::string_view message) override;

private:
    void Collect();
    // The game manager's reward routine for this coin, then the coin's deactivation.
    engine::Routine Collecting(engine::Handle<GameManager> game);

    bool shown_ = false;
};
