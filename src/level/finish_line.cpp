/*
 * Collects the particle effects below it at start, then waits for the player to enter its trigger.
 * An admitted entry logs, sounds and announces the win, switches cameras and hands the player a
 * callback that plays the effects.
 */
#include "level/finish_line.h"

#include "data/sound/game_sounds.h"

#include "framework/event_center.h"
#include "framework/event_code.h"
#include "framework/event_log.h"
#include "framework/name_code.h"
#include "level/game_manager.h"
#include "level/level_manager.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"

void FinishLine::OnStart() {
    const engine::Transform& self = transform();
    for (int i = 0; i < self.childCount(); ++i)
        if (auto* effect = self.GetChild(i).gameObject().GetComponent<engine::ParticleEffect>())
            particles.emplace_back(effect);
}

void FinishLine::OnTriggerEnter(engine::Collider& other) {
    LevelManager* levels = LevelManager::Instance();
    // Past this line `levels` is known to be non-null, which the call to PlayerWinFunc relies on.
    if (!other.gameObject().CompareTag(NameCode::Player) || !levels || !levels->CanEnterNextLevel()) return;
    EventLog::Of(context()).Add("finish_entered");
    PlayGameSound(GameSound::Win);
    if (EventCenter* events = EventCenter::Instance()) events->EventTrigger(EventCode::ArriveFinishLine);
    // Priority 2 beats 1, so the second camera wins, with a 1.5 second blend.
    if (GameManager* game = GameManager::Instance()) game->CutCinemaCamera(1, 2, 1.5f);
    // The callback holds a handle, not `this`, so it does nothing if the finish line is gone by
    // then.
    levels->player.PlayerWinFunc([self = engine::Handle<FinishLine>(this)] {
        if (FinishLine* line = self.Get()) line->PlayParticle();
    });
}

void FinishLine::PlayParticle() {
    for (const auto& handle : particles)
        if (engine::ParticleEffect* effect = handle.Get()) effect->Play();
}
