#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "framework/base_behaviour.h"
#include "platform/core/errors.h"
#include "platform/core/handle.h"
#include "platform/core/transform.h"
#include "platform/math/vector3.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/base_ui_manager.h"

// The one behaviour on the game screen's canvas: files every panel below it by class name, keeps the fixed
// widgets of the game screen, resets them for each level and pulses the money icon when money arrives.
// Other code reaches it through `instance`.
class UIManager : public BaseBehaviour {
public:
    static inline engine::Handle<UIManager> instance;

    std::vector<engine::Handle<BaseUIManager>> UIList;
    std::map<std::string, engine::Handle<BaseUIManager>, std::less<>> UIDic;

    // Set in the scene.
    engine::Handle<engine::Text> money;
    engine::Handle<engine::Transform> moneyIcon;
    engine::Handle<engine::GameObject> reStartPanel;
    engine::Handle<engine::GameObject> nextLevelPanel;
    engine::Handle<engine::Button> reStartBtn;
    engine::Handle<engine::Button> nextLevelBtn;
    engine::Handle<engine::Image> levelFillImage;
    engine::Handle<engine::GameObject> fingerTips;
    engine::Vector3 startScale_MoneyIcon = engine::Vector3::one;

    // What the restart and next-level buttons do (the level manager's ReStartLevel and NextLevel).
    std::function<void()> reStartLevel;
    std::function<void()> nextLevel;

    // The panel filed under T's class name. Throws MissingKeyError when there is none.
    template <class T>
    static T& GetPanel() {
        return dynamic_cast<T&>(FindPanel(T::kClassName));
    }
    template <class T>
    static void ShowPanel() {
        GetPanel<T>().Show();
    }
    template <class T>
    static void HidePanel() {
        GetPanel<T>().Hide();
    }

    // Both end panels hidden, the tutorial hand shown, the progress bar empty.
    void Init();
    void UpdateLevelFillImage(float value);
    // Grows the money icon and brings it back, unless a pulse is already under way.
    void MoneyIconChangeScale();

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    static BaseUIManager& FindPanel(std::string_view className);
};
