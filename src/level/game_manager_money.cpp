// The money rewards of the game manager: the total, and the money icons that fly into the counter.
#include <algorithm>

#include "data/settings_keys.h"
#include "data/sound/game_sounds.h"
#include "data/sound/vibrator_manager.h"
#include "framework/event_log.h"
#include "framework/game_types.h"
#include "framework/transform_tools.h"
#include "level/game_manager.h"
#include "level/money_icon.h"
#include "platform/store/settings_service.h"
#include "platform/tween/transform_tweens.h"
#include "ui/ui_manager.h"

namespace {

// Where money icons fly to: the money panel's icon as it stands now.
engine::Vector3 CounterPosition(const engine::Handle<GameManager>& game) {
    GameManager* g = game.Get();
    // Without the manager or the icon the flight goes to the origin.
    engine::Transform* target = g ? g->UI.Get() : nullptr;
    return target ? target->position() : engine::Vector3::zero;
}

// On arrival an icon pulses the counter's icon and pays its price.
void Pay(const engine::Handle<GameManager>& game, int price) {
    if (UIManager* ui = UIManager::instance.Get()) ui->MoneyIconChangeScale();
    PlayGameSound(GameSound::MoneyArrive);
    // The price is added on arrival, not at launch, so the counter rises icon by icon.
    if (GameManager* g = game.Get()) g->UpdateMoney(price);
}

}  // namespace

void GameManager::UpdateMoney(int value) {
    // A negative value lowers the total; nothing here stops it at zero. Each call also writes the
    // store and an event.
    money += value;
    if (UIManager* ui = UIManager::instance.Get())
        if (engine::Text* text = ui->money.Get()) text->text = std::to_string(money);
    SettingsKeys::TotalMoney.Write(context().Service<engine::SettingsService>().store(), money);
    EventLog::Of(context()).Add("money").Int("total", money).Int("delta", value);
}

void GameManager::KeepFlyingPrice(const engine::Handle<engine::GameObject>& icon, int price) {
    // Entries whose icon was destroyed before arriving would never be taken, so they are dropped
    // here and the list does not grow with them.
    std::erase_if(flyingMoney_, [](const FlyingMoney& f) { return !f.icon; });
    flyingMoney_.push_back({icon, price});
}

int GameManager::TakeFlyingPrice(const engine::Handle<GameManager>& game,
                                 const engine::Handle<engine::GameObject>& icon) {
    GameManager* g = game.Get();
    if (!g) return 0;
    auto& flying = g->flyingMoney_;
    // New entries go to the back, so the search meets the oldest first: an icon sent with 5 and
    // then 8 pays 5, then 8.
    const auto found = std::find_if(flying.begin(), flying.end(), [&](const FlyingMoney& f) { return f.icon == icon; });
    if (found == flying.end()) return 0;
    const int price = found->price;
    // Removed once read, so one launch pays once.
    flying.erase(found);
    return price;
}

engine::Routine GameManager::PickMoney(engine::Handle<engine::GameObject> pos, int count, bool hide, int price) {
    // Only handles are used across the waits: this routine may outlive the game manager and `pos`.
    const engine::Handle<GameManager> self(this);
    engine::GameObject* source = pos.Get();
    if (!source) co_return;
    // Taken once before the first wait, so every icon starts at the same point even if the source
    // moves or is destroyed meanwhile.
    const engine::Vector2 s = TransformTools::WorldPosToUgui(source->transform().position());
    if (hide) source->transform().SetLocalScale(engine::Vector3::zero);
    for (int i = 0; i < count; ++i) {
        const engine::Handle<engine::GameObject> icon(&ReleaseMoneyIcon(s));
        const engine::Vector3 e = CounterPosition(self);
        // Each icon rests 0.15 s at the source and the next follows 0.02 s after its launch, so
        // launches are about 0.17 s apart: three icons leave near 0.15, 0.32 and 0.49 s.
        co_await engine::WaitForSeconds{0.15f};
        if (engine::GameObject* o = icon.Get()) {
            // Noted before the tween starts, so that the arrival callback finds the price.
            if (GameManager* g = self.Get()) g->KeepFlyingPrice(icon, price);
            engine::TweenPosition(o->transform(), e, 0.4f).OnComplete([self, icon] {
                Pay(self, TakeFlyingPrice(self, icon));
                if (engine::GameObject* arrived = icon.Get()) arrived->SetActive(false);
            });
        }
        co_await engine::WaitForSeconds{0.02f};
    }
    // Comes shortly after the last launch, while that icon's 0.4 s flight is still under way; a
    // count of 0 gets here at once.
    VibratorManager::Trigger(static_cast<int>(HapticTypes::Selection));
}

engine::Routine GameManager::PickMoreMoney(engine::Handle<engine::GameObject> centerPos, int moneyCount, int price) {
    const engine::Handle<GameManager> self(this);
    engine::GameObject* center = centerPos.Get();
    if (!center) co_return;
    moneyList.clear();
    const engine::Vector2 s = TransformTools::WorldPosToUgui(center->transform().position());
    engine::Random& random = context().random();
    for (int j = 0; j < moneyCount; ++j) {
        // Both numbers are drawn even for the first icon, which sits on the centre and ignores
        // them; skipping them would shift the random sequence for later draws.
        const int a = random.Range(-100, 100);
        const int b = random.Range(-100, 100);
        const engine::Vector2 at =
            j == 0 ? s : engine::Vector2{s.x + static_cast<float>(a), s.y + static_cast<float>(b)};
        moneyList.emplace_back(&ReleaseMoneyIcon(at).transform());
    }
    co_await engine::WaitForSeconds{0.1f};
    // The list is read afresh at each step: a second burst started meanwhile replaces it.
    for (std::size_t k = 0;; ++k) {
        GameManager* g = self.Get();
        // k is kept when another burst replaces the list, so this loop goes on at its own place
        // among the new icons. Both loops may then send the same icon, which leaves two prices
        // noted for it.
        if (!g || k >= g->moneyList.size()) break;
        if (engine::Transform* icon = g->moneyList[k].Get()) {
            const engine::Handle<engine::GameObject> flying(&icon->gameObject());
            g->KeepFlyingPrice(flying, price);
            engine::TweenPosition(*icon, CounterPosition(self), 0.3f).OnComplete([self, flying] {
                if (engine::GameObject* arrived = flying.Get()) arrived->SetActive(false);
                Pay(self, TakeFlyingPrice(self, flying));
            });
        }
        // Icon k leaves about 0.1 + 0.05 k seconds in: of ten, the last leaves near 0.55 s and
        // arrives near 0.85 s.
        co_await engine::WaitForSeconds{0.05f};
    }
}
