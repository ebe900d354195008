/*
 * Writes event-log lines for props and coins. Both writers name the object through one lookup,
 * which prefers the id of a LevelEntryId component and falls back to the object's own name.
 */
#include "props/prop_events.h"

#include "framework/event_log.h"
#include "level/file/level_entry_id.h"
#include "platform/core/game_object.h"
#include "props/coin.h"

namespace PropEvents {

std::string_view EntryId(const engine::GameObject& object) {
    if (const auto* id = object.GetComponent<LevelEntryId>()) return id->id;
    return object.name();
}

std::string_view KindName(PropType kind) {
    switch (kind) {
        case PropType::Box: return "Box";
        case PropType::Oil: return "Oil";
        case PropType::Wall: return "Wall";
        case PropType::Enemy: return "Enemy";
        case PropType::EnmeyDart: return "EnmeyDart";
    }
    // Reached only by a value outside the cases above, which is then logged as a box.
    return "Box";
}

void Broken(const engine::Component& prop, PropType kind) {
    EventLog::Of(prop.context()).Add("prop_broken").Text("id", EntryId(prop.gameObject())).Text("kind", KindName(kind));
}

void CoinShown(const Coin& coin) {
    EventLog::Of(coin.context()).Add("coin_shown").Text("id", EntryId(coin.gameObject()));
}

}  // namespace PropEvents
