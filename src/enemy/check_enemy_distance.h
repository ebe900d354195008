#pragma once

#include <functional>

#include "framework/base_behaviour.h"
#include "platform/core/handle.h"
#include "platform/core/transform.h"

class UIArrow;

// An enemy's distance sensor: each frame it measures how far the player is, shows an off-screen arrow for an
// enemy the player has left far behind (and drops it once the player is near again), and calls its controller
// to trace, to stop tracing or to attack, every frame the condition holds.
class CheckEnemyDistance : public BaseBehaviour {
public:
    // An arrow is taken at this distance or more, and dropped at this distance or less; in between the arrow
    // state stays as it is.
    static constexpr float kArrowShowDistance = 10.0f;
    static constexpr float kArrowHideDistance = 6.0f;

    engine::Handle<engine::Transform> player;  // set at start
    float traceDistance = 8.0f;                // at or below: trace
    float attackDistance = 1.5f;               // at or below: attack; below traceDistance
    float m_Distance = 0.0f;                   // measured this frame
    std::function<void()> traceCallBack;
    std::function<void()> stopTraceCallBack;
    std::function<void()> attackCallBack;
    bool isDead = false;
    bool playerLive = false;
    engine::Handle<UIArrow> m_Arrow;  // the arrow taken last, or none

    // The distance between the local positions of this enemy and the player.
    float Distance() const;
    // The enemy lies ahead of the player along the level's z axis.
    bool Front() const;
    // Hides the arrow taken, if it still points at this enemy; the reference is kept, so no new arrow is taken
    // until the player has come within kArrowHideDistance once.
    void HideUIArrow();

protected:
    void OnStart() override;
    void OnFrame() override;
    // An enemy leaving play (its level replaced, or itself switched off) takes its arrow off the screen, back
    // to the pool: nothing else would, and the pool's oldest clone, still shown, would make it grow for good.
    void OnDisable() override;

private:
    // Shows again the arrow this enemy had last when nobody holds it since, else takes one from the pool: the
    // pool hands out only its oldest clone and makes a new one while that is still shown, so an enemy that
    // crosses the show distance again and again would otherwise grow the pool by a clone each time.
    void TakeArrow();

    engine::Handle<UIArrow> lastArrow_;
};
