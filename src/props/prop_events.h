#pragma once

#include <string_view>

#include "framework/game_types.h"
#include "platform/core/component.h"

class Coin;

// The event-log lines of the props and pickups.
namespace PropEvents {

// "prop_broken" with the prop's id and its kind ("Box", "Oil", "Wall").
void Broken(const engine::Component& prop, PropType kind);
// "coin_shown" with the coin's id.
void CoinShown(const Coin& coin);
// The level file's id of the object, or its name.
std::string_view EntryId(const engine::GameObject& object);
// "Box", "Oil", "Wall", "Enemy", "EnmeyDart".
std::string_view KindName(PropType kind);

}  // namespace PropEvents
