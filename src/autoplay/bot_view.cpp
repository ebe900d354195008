/*
 * Takes a fresh snapshot of the scene on each Read: first the screen, camera and end panels, then,
 * if a ninja and a level are active, the ninja, its dart, the living enemies, unbroken props,
 * coins and finish line. The flags playing, dartOut and hasFinish tell which of the other fields
 * belong to this frame, so they have to be checked before those fields are used.
 */
#include "autoplay/bot_view.h"

#include "enemy/check_enemy_distance.h"
#include "level/finish_line.h"
#include "level/level_manager.h"
#include "platform/core/screen.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "player/dart_player.h"
#include "player/player_controller.h"
#include "props/coin.h"
#include "ui/ui_manager.h"

namespace {

// Whether the button can be pressed now, and the screen point at its middle.
bool ButtonPoint(const engine::Handle<engine::Button>& handle, engine::Vector2& at) {
    const engine::Button* button = handle.Get();
    // On any failure `at` is left as it was, so it means something only when true is returned.
    if (!button || !button->gameObject().activeInHierarchy() || !button->interactable) return false;
    const auto* rect = button->gameObject().GetComponent<engine::RectTransform>();
    const auto* canvas = button->gameObject().GetComponentInParent<engine::Canvas>();
    if (!rect || !canvas) return false;
    engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    // Corners 0 and 2 are taken as a diagonal pair, whose midpoint is the middle: (100, 40) and
    // (300, 100) give (200, 70).
    const engine::Vector2 a = canvas->WorldToScreen(corners[0]);
    const engine::Vector2 b = canvas->WorldToScreen(corners[2]);
    at = {(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f};
    return true;
}

}  // namespace

// The match is exact, and a name not listed here counts as a Guard.
BotEnemyKind BotView::KindOf(std::string_view typeName) {
    if (typeName == "Enemy_SecondType") return BotEnemyKind::Fighter;
    if (typeName == "Enemy_ThirdType") return BotEnemyKind::Thrower;
    if (typeName == "Enemy_FourthType") return BotEnemyKind::Brute;
    return BotEnemyKind::Guard;
}

void BotView::Read(engine::EngineContext& context) {
    // Lists and flags are reset before the early return below; positions, health and the like are
    // not, and keep their last values when playing is false.
    enemies.clear();
    props.clear();
    coins.clear();
    playing = false;
    hasFinish = finishOpen = false;
    restartShown = nextShown = false;

    const engine::Screen& shown = context.Service<engine::Screen>();
    screen = {static_cast<float>(shown.width()), static_cast<float>(shown.height())};
    if (engine::Camera* camera = engine::Camera::Main(context)) cameraForward = camera->transform().forward();

    // Read ahead of the early return, so the panel buttons are found even with no ninja or level
    // in play.
    if (UIManager* ui = UIManager::instance.Get()) {
        const engine::GameObject* restart = ui->reStartPanel.Get();
        const engine::GameObject* next = ui->nextLevelPanel.Get();
        restartShown = restart && restart->activeInHierarchy() && ButtonPoint(ui->reStartBtn, restartButton);
        nextShown = next && next->activeInHierarchy() && ButtonPoint(ui->nextLevelBtn, nextButton);
    }

    const PlayerController* ninja = PlayerController::Instance();
    const LevelManager* levels = LevelManager::Instance();
    engine::GameObject* current = levels ? levels->CurrentLevel() : nullptr;
    if (!ninja || !current || !ninja->gameObject().activeInHierarchy()) return;
    playing = true;
    level = levels->LevelNum();
    levelObject = engine::Handle<engine::GameObject>(current);

    const engine::Transform& body = ninja->transform();
    player = body.position();
    facing = body.forward();
    // A local position, relative to the point's parent and not to the world.
    if (const engine::Transform* point = ninja->shootPoint.Get()) hand = point->localPosition();
    dead = ninja->playerState == PlayerState::Dead;
    winning = ninja->isWinning();
    // Inferred from the speed: a ninja that is alive but cannot move counts as hurt.
    hurt = !dead && ninja->MoveSpeed() <= 0.0f;
    health = ninja->health;
    const Dart_Player* flying = ninja->m_dart.Get();
    dartOut = flying && flying->gameObject().activeInHierarchy();
    if (dartOut) dart = flying->transform().position();

    for (EnemyController_Base* enemy : current->GetComponentsInChildren<EnemyController_Base>()) {
        if (enemy->isDead() || !enemy->isActiveAndEnabled()) continue;
        Enemy seen;
        seen.who = engine::Handle<EnemyController_Base>(enemy);
        seen.position = enemy->transform().position();
        seen.kind = KindOf(enemy->TypeName());
        // Without a sensor both distances stay as Enemy initialises them.
        if (const auto* sensor = enemy->gameObject().GetComponent<CheckEnemyDistance>()) {
            seen.attackDistance = sensor->attackDistance;
            seen.traceDistance = sensor->traceDistance;
        }
        enemies.push_back(seen);
    }
    for (Broke_Base* prop : current->GetComponentsInChildren<Broke_Base>()) {
        if (prop->broken() || !prop->isActiveAndEnabled()) continue;
        props.push_back({engine::Handle<Broke_Base>(prop), prop->transform().position(), prop->propType, prop->_radius});
    }
    // Coins whose shown() is true are left out.
    for (const Coin* coin : current->GetComponentsInChildren<Coin>())
        if (!coin->shown() && coin->isActiveAndEnabled()) coins.push_back(coin->transform().position());

    // finishOpen can turn true only in a level that has a finish line.
    if (const FinishLine* line = current->GetComponentInChildren<FinishLine>()) {
        hasFinish = true;
        finish = line->transform().position();
        finishOpen = levels->CanEnterNextLevel();
    }
}
