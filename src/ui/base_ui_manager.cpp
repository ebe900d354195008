/*
 * Gathers a panel's images and texts at creation and later applies a scale or colour to the
 * gathered set in one call. The elements are kept as handles, so those that are gone are skipped,
 * while ones added after creation are not reached until OnCreate gathers again. Show and Hide
 * record the state and then go through LShow and LHide, which a panel can override to appear or
 * leave in its own way.
 */
#include "ui/base_ui_manager.h"

#include <string_view>

#include "platform/core/game_object.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/graphic_tweens.h"

void BaseUIManager::OnCreate() {
    // Emptied first, so that a repeated call does not list an element twice.
    imagelist.clear();
    textlist.clear();
    for (engine::Image* image : gameObject().GetComponentsInChildren<engine::Image>(true))
        imagelist.emplace_back(image);
    for (engine::Text* text : gameObject().GetComponentsInChildren<engine::Text>(true)) textlist.emplace_back(text);
    // Comes last, so that a panel's override finds both lists already filled.
    Adapt();
}

void BaseUIManager::Show() {
    // Set before LShow runs, so that an override already reads the new state.
    ShowIng = true;
    LShow();
}

void BaseUIManager::Hide() {
    ShowIng = false;
    LHide();
}

void BaseUIManager::LShow() { gameObject().SetActive(true); }

void BaseUIManager::LHide() { gameObject().SetActive(false); }

void BaseUIManager::Adapt() { rect = gameObject().GetComponent<engine::RectTransform>(); }

namespace {

// Runs `f` on the live elements of `list` whose object is not named `except` (all of them when it is null).
template <class Element, class F>
void ForEach(const std::vector<engine::Handle<Element>>& list, const std::string_view* except, F&& f) {
    // The handle is resolved before the name is read, since a name can only be asked of a live
    // element.
    for (const auto& h : list)
        if (Element* e = h.Get(); e && (!except || e->name() != *except)) f(*e);
}

}  // namespace

void BaseUIManager::UIToScaleTween(const engine::Vector3& scale, float timer, std::string_view except) {
    // Both element kinds pass as a Graphic, so one lambda serves both lists. Unscaled time keeps
    // the tween running while the game's time is paused.
    auto tween = [&](engine::Graphic& g) { engine::TweenLocalScale(g.transform(), scale, timer).SetUnscaledTime(); };
    ForEach(imagelist, &except, tween);
    ForEach(textlist, &except, tween);
}

void BaseUIManager::UIToScale(const engine::Vector3& scale, std::string_view except) {
    auto set = [&](engine::Graphic& g) { g.transform().SetLocalScale(scale); };
    ForEach(imagelist, &except, set);
    ForEach(textlist, &except, set);
}

void BaseUIManager::UIToColorTween(const engine::Color& color, float timer, std::string_view except) {
    auto tween = [&](engine::Graphic& g) { engine::TweenColor(g, color, timer).SetUnscaledTime(); };
    ForEach(imagelist, &except, tween);
    ForEach(textlist, nullptr, tween);  // texts are recoloured whatever their name
}

void BaseUIManager::UIToColor(const engine::Color& color, std::string_view except) {
    auto set = [&](engine::Graphic& g) { g.color = color; };
    ForEach(imagelist, &except, set);
    ForEach(textlist, &except, set);
}
