// Fuzz target: the saved game data record's JSON text. Whatever is read must write back to a text that reads
// as the same record.
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/game_data_json.h"
#include "fuzz/fuzz_target.h"
#include "platform/core/debug.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::LogCapture quiet;
    const GameData record = GameDataFromJson(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::string written = GameDataToJson(record);
    const GameData again = GameDataFromJson(written);
    if (!(again.player.Speed == record.player.Speed && again.player.Money == record.player.Money &&
          again.player.TurnSpeed == record.player.TurnSpeed) ||
        GameDataToJson(again) != written)
        std::abort();  // the record did not survive its own text
    return 0;
}
