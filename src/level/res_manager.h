#pragma once

#include <string_view>

#include "platform/core/game_object.h"
#include "platform/core/handle.h"
#include "platform/core/transform.h"
#include "platform/ui/text.h"
#include "ui/base_ui_manager.h"

// The money panel at the top of the game screen: the money icon that flying money heads for, and the panel's
// money count. Its own money path adds to the saved game data record's decimal Money (nothing in the game takes
// it; the money total of play is the game manager's).
class ResManager : public BaseUIManager {
public:
    static constexpr std::string_view kClassName = "ResManager";
    std::string_view ClassName() const override { return kClassName; }

    // Set in the scene.
    engine::Handle<engine::Transform> UIMoneyicon;
    engine::Handle<engine::Text> UIMoneyCount;

    // A money icon flies from where `money` stands to the panel's icon in one second, then pays `moneyCount` into
    // the record; `money` is hidden at once. `ratio` is not used.
    void MakeMoney(engine::GameObject& money, int moneyCount, float ratio);
    // Adds `money` x `ratio` (to 7 significant digits) to the record's Money, saves the record and shows it.
    void Calculate(float money, float ratio);
    // The panel's count shows the record's Money as it is written ("80", "92.5").
    void RefreshMoney();
};
