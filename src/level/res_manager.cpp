/*
 * Flies a money icon to the panel and pays the amount in when it lands. MakeMoney starts the
 * tween, its completion calls Calculate, and Calculate saves the record before RefreshMoney reads
 * it back for the label. The panel keeps no total of its own.
 */
#include "level/res_manager.h"

#include <cstdio>
#include <optional>

#include "data/data_manager.h"
#include "data/decimal.h"
#include "data/sound/vibrator_manager.h"
#include "framework/game_types.h"
#include "framework/transform_tools.h"
#include "level/money_icon.h"
#include "platform/core/debug.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tween_service.h"

void ResManager::MakeMoney(engine::GameObject& money, int moneyCount, float /*ratio*/) {
    // The position is taken before `money` is hidden and its tweens are killed, so the icon starts
    // where the money was seen.
    const engine::Vector2 s = TransformTools::WorldPosToUgui(money.transform().position());
    const engine::Handle<engine::GameObject> icon(&ReleaseMoneyIcon(s));
    money.SetActive(false);
    engine::KillTweens(money);
    engine::Transform* target = UIMoneyicon.Get();
    // Without a target icon the flight goes to the world origin, and the money is still paid on
    // landing.
    const engine::Vector3 to = target ? target->position() : engine::Vector3::zero;
    // The callback runs a second later, when the panel or the icon may be gone; handles let it
    // skip either one.
    const engine::Handle<ResManager> self(this);
    engine::TweenPosition(icon->transform(), to, 1.0f).OnComplete([self, icon, moneyCount] {
        if (ResManager* panel = self.Get()) panel->Calculate(static_cast<float>(moneyCount), 1.0f);
        if (engine::GameObject* o = icon.Get()) {
            o->SetActive(false);
            engine::KillTweens(*o);
        }
        VibratorManager::Trigger(static_cast<int>(HapticTypes::Selection));
    });
}

void ResManager::Calculate(float money, float ratio) {
    // A float carries about 7 significant digits; the decimal keeps exactly those.
    char digits[32];
    // For example, 0.1f widened to double is 0.10000000149, which prints as "0.1" with seven
    // digits.
    std::snprintf(digits, sizeof digits, "%.7g", static_cast<double>(money * ratio));
    const std::optional<Decimal> amount = Decimal::Parse(digits);
    if (!amount) {
        engine::Debug::LogError(std::string("ResManager: ") + digits + " is not an amount of money; nothing is added");
        return;
    }
    // A copy is changed, so the stored record takes the new sum only through UpdateData.
    GameData data = DataManager::gameData();
    data.player.Money += *amount;
    DataManager::UpdateData(data);
    RefreshMoney();
}

void ResManager::RefreshMoney() {
    if (engine::Text* count = UIMoneyCount.Get()) count->text = DataManager::gameData().player.Money.ToString();
}
