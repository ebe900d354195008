#pragma once

#include <string>
#include <string_view>

#include "data/game_data.h"

// The record as JSON text, members in a fixed order and the decimals as bare numbers with every place of their
// scale: {"player":{"TurnSpeed":1.5,"Speed":4,"Money":80}} for the default record.
std::string GameDataToJson(const GameData& record);

// Reads a record from JSON text. Never throws: members that are missing or not numbers keep their default, and
// a text that is not JSON, or not a record, gives the default record; either is reported in one log line.
GameData GameDataFromJson(std::string_view text);
