/*
 * Measures the player's distance each frame and turns it into arrow changes and calls to the
 * controller. OnStart looks the player up; without one OnFrame does nothing. The arrow is handled
 * before the check for a dead enemy or player, so an arrow can still be dropped when the callbacks
 * have stopped. Arrows are shared through a pool, so this sensor touches one only while it still
 * points at its own enemy.
 */
#include "enemy/check_enemy_distance.h"

#include "enemy/player_link.h"
#include "level/game_manager.h"
#include "platform/core/debug.h"
#include "platform/math/vector3.h"
#include "ui/ui_arrow.h"

// The player must be present here and in Front; OnFrame checks that first.
float CheckEnemyDistance::Distance() const {
    return engine::Vector3::Distance(transform().localPosition(), player->localPosition());
}

bool CheckEnemyDistance::Front() const { return transform().localPosition().z > player->localPosition().z; }

void CheckEnemyDistance::HideUIArrow() {
    UIArrow* arrow = m_Arrow.Get();
    if (!arrow) return;
    // A hidden arrow goes back to its pool, which may hand it to another enemy: that one's arrow is not ours.
    if (arrow->target.Get() != &gameObject()) return;
    arrow->gameObject().SetActive(false);
}

void CheckEnemyDistance::OnStart() {
    player = PlayerLink::PlayerTransform(context());
    playerLive = true;
    if (!player) engine::Debug::LogWarning("CheckEnemyDistance on '" + name() + "': there is no player to sense");
}

void CheckEnemyDistance::OnDisable() {
    HideUIArrow();
    // Dropping the reference lets an enemy that is switched on again take an arrow afresh;
    // lastArrow_ is kept for reuse.
    m_Arrow = nullptr;
}

void CheckEnemyDistance::OnFrame() {
    if (!player) return;
    m_Distance = Distance();

    // Two limits keep the arrow from flickering: taken at 10, it stays at 8, goes at 6, and at 9
    // on the way out there is none until 10 is reached again.
    if (m_Arrow && m_Distance <= kArrowHideDistance) {
        HideUIArrow();
        m_Arrow = nullptr;
    }
    if (!m_Arrow) {
        if (isDead) return;
        if (!Front() && m_Distance >= kArrowShowDistance) TakeArrow();
    }

    if (isDead || !playerLive) return;
    // With the default distances, 9 stops the trace, 5 traces and 1.5 attacks. The ranges do not
    // overlap, so one measurement leads to at most one call.
    if (m_Distance > traceDistance && stopTraceCallBack) stopTraceCallBack();
    if (m_Distance <= traceDistance && m_Distance > attackDistance && traceCallBack) traceCallBack();
    if (m_Distance <= attackDistance && attackCallBack) attackCallBack();
}

void CheckEnemyDistance::TakeArrow() {
    GameManager* game = GameManager::Instance();
    engine::Transform* playerTransform = player.Get();
    if (!game || !playerTransform) return;
    UIArrow* arrow = lastArrow_.Get();
    // An arrow that is still shown may be serving another enemy, so only a hidden one is taken
    // back without asking the pool.
    if (arrow && !arrow->gameObject().activeSelf())
        arrow->gameObject().SetActive(true);
    else
        arrow = game->ShowUIArrow();
    if (!arrow) return;
    m_Arrow = arrow;
    lastArrow_ = arrow;
    arrow->Init(transform(), *playerTransform);
}
