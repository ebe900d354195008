/*
 * Files the panels of the game screen by class name and serves them to the static panel functions,
 * which all go through FindPanel. OnCreate fills the list and the map before it sets `instance`,
 * so a lookup made earlier throws instead of finding a half-filled map. The widgets set in the
 * scene are optional here: each is checked before use, and a missing one is skipped.
 */
#include "ui/ui_manager.h"

#include "data/sound/game_sounds.h"
#include "framework/transform_tools.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tween_service.h"
#include "platform/ui/rect_transform.h"

void UIManager::OnCreate() {
    UIList.clear();
    for (BaseUIManager* panel : gameObject().GetComponentsInChildren<BaseUIManager>(true)) UIList.emplace_back(panel);
    UIDic.clear();
    for (const auto& h : UIList) {
        BaseUIManager* panel = h.Get();
        if (!panel) continue;
        // ClassName returns a view; the map needs a string that it owns.
        const std::string key(panel->ClassName());
        // A second panel of one class is a scene fault: it is named, and the first one keeps the key, so the
        // rest of the game screen still works.
        if (!UIDic.emplace(key, h).second)
            engine::Debug::LogError("UIManager: a second panel of class '" + key + "' on '" + panel->name() +
                                    "' is not registered; '" + UIDic.at(key)->name() + "' keeps the key");
    }
    instance = this;
    TransformTools::uiRoot = gameObject().GetComponent<engine::RectTransform>();
    Init();
}

void UIManager::OnStart() {
    // Taken before this class starts a pulse, since every pulse returns to this scale; a value
    // read in mid-pulse would leave the icon enlarged.
    if (engine::Transform* icon = moneyIcon.Get()) startScale_MoneyIcon = icon->localScale();
    if (engine::Button* b = reStartBtn.Get())
        b->AddListener(*this, [this] {
            PlayGameSound(GameSound::Click);
            // Tested at the click, so the action may be assigned after OnStart; calling an empty
            // std::function would throw.
            if (reStartLevel) reStartLevel();
        });
    if (engine::Button* b = nextLevelBtn.Get())
        b->AddListener(*this, [this] {
            PlayGameSound(GameSound::Click);
            if (nextLevel) nextLevel();
        });
}

void UIManager::Init() {
    if (engine::GameObject* p = reStartPanel.Get()) p->SetActive(false);
    if (engine::GameObject* p = nextLevelPanel.Get()) p->SetActive(false);
    if (engine::GameObject* f = fingerTips.Get()) f->SetActive(true);
    if (engine::Image* bar = levelFillImage.Get()) bar->SetFillAmount(0.0f);
}

void UIManager::UpdateLevelFillImage(float value) {
    if (engine::Image* bar = levelFillImage.Get()) bar->SetFillAmount(value);
}

void UIManager::MoneyIconChangeScale() {
    engine::Transform* icon = moneyIcon.Get();
    // Calls during a pulse are dropped, so two tweens never pull at the scale together. From scale
    // (1, 1, 1) the icon grows to (1.3, 1.4, 1.3) in 0.15 s and returns in 0.1 s.
    if (!icon || engine::IsTweening(*icon)) return;
    // The callback holds two handles, small enough to be stored without the heap.
    const engine::Handle<engine::Transform> target(icon);
    const engine::Handle<UIManager> me(this);
    engine::TweenLocalScale(*icon, startScale_MoneyIcon + engine::Vector3{0.3f, 0.4f, 0.3f}, 0.15f)
        .SetEase(engine::Ease::OutSine)
        .OnComplete([target, me] {
            engine::Transform* t = target.Get();
            const UIManager* manager = me.Get();
            // The way back can start only once the growth has ended, and by then the icon or the
            // manager may be gone.
            if (t && manager)
                engine::TweenLocalScale(*t, manager->startScale_MoneyIcon, 0.1f).SetEase(engine::Ease::OutSine);
        });
}

BaseUIManager& UIManager::FindPanel(std::string_view className) {
    UIManager* manager = instance.Get();
    if (!manager) throw engine::MissingKeyError("UIManager: there is no UI manager in the scene");
    // The map's std::less<> comparator lets a string_view be looked up without building a string.
    auto it = manager->UIDic.find(className);
    if (it == manager->UIDic.end())
        throw engine::MissingKeyError("UIManager: no panel of class '" + std::string(className) + "'");
    BaseUIManager* panel = it->second.Get();
    // Entries are not removed when a panel is destroyed, so a key can be found while its handle is
    // empty.
    if (!panel) throw engine::MissingKeyError("UIManager: the panel '" + std::string(className) + "' was destroyed");
    return *panel;
}
