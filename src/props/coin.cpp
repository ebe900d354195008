#include "props/coin.h"

#include "data/sound/game_sounds.h"
#include "data/sound/vibrator_manager.h"
#include "framework/game_types.h"
#include "framework/name_code.h"
#include "level/game_manager.h"
#include "level/level_manager.h"
#include "platform/core/engine_context.h"
#include "platform/render/particle_effect.h"
#include "platform/render/trail_renderer.h"
#include "platform/tween/sequence.h"
#include "platform/tween/transform_tweens.h"
#include "props/prop_events.h"
#include "props/wall_single.h"

void Coin::OnCreate() {
    // Built with a level: the icon it flies to the money counter once picked up.
    if (LevelManager* levels = LevelManager::Instance()) levels->NeedClones(NameCode::PoolUIMoney, 1);
    engine::GameObject* t = trail.Get();
    if (!t) return;
    if (auto* streak = t->GetComponent<engine::TrailRenderer>()) streak->ReserveRoom();
    if (auto* sparkles = t->GetComponent<engine::ParticleEffect>()) sparkles->ReserveRoom();
}

void Coin::OnEnable() {
    shown_ = false;
    if (engine::GameObject* t = trail.Get()) t->SetActive(false);
    m_Collider = engine::Handle<engine::Collider>(gameObject().GetComponent<engine::Collider>());
    if (engine::Collider* c = m_Collider.Get()) c->SetEnabled(true);
}

void Coin::OnTriggerEnter(engine::Collider& other) {
    const engine::GameObject& o = other.gameObject();
    if (!o.CompareTag(NameCode::Player) && !o.CompareTag(NameCode::Dart) && !o.GetComponent<Wall_Single>()) return;
    VibratorManager::Trigger(static_cast<int>(HapticTypes::Selection));
    Show(transform().position());
}

bool Coin::OnMessage(std::string_view message) {
    if (message != "Show") return false;
    Show(transform().position());
    return true;
}

void Coin::Show(const engine::Vector3& startPos) {
    if (engine::Collider* c = m_Collider.Get()) c->SetEnabled(false);
    // A second call (two breaks in one frame, a touch and a break) would pay twice; the trigger alone cannot
    // stop the calls that do not come through it.
    if (shown_) return;
    shown_ = true;
    PropEvents::CoinShown(*this);
    PlayGameSound(GameSound::Coin);
    if (engine::GameObject* t = trail.Get()) t->SetActive(true);
    const engine::Handle<Coin> self(this);
    engine::NewSequence(context())
        .Append(engine::TweenPositionAxis(transform(), engine::Axis::Y, startPos.y + offestY, upTime).SetEase(upEase))
        .AppendInterval(kPauseSeconds)
        .AppendCallback([self] {
            if (Coin* coin = self.Get()) coin->Collect();
        })
        .SetTarget(gameObject());
}

void Coin::Collect() {
    if (engine::GameObject* t = trail.Get()) t->SetActive(false);
    GameManager* game = GameManager::Instance();
    if (!game) return;
    StartCoroutine(Collecting(engine::Handle<GameManager>(game)));
}

engine::Routine Coin::Collecting(engine::Handle<GameManager> game) {
    if (GameManager* g = game.Get())
        co_await g->PickMoney(engine::Handle<engine::GameObject>(&gameObject()), 1, true, kPrice);
    // The routine runs only while the coin is active, so the coin is still here. Left active at zero scale, a
    // dropped coin would never be handed out again and its pool would grow by one clone per drop.
    gameObject().SetActive(false);
}
