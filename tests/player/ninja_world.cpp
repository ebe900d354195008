/*
 * Builds the whole game scene around one small level and drives it as a player would, through
 * queued mouse events and frames. The constructor registers the templates, parses the level text,
 * builds the scene and runs a first frame. Down, MoveTo and Up only queue input, which takes
 * effect when a frame is stepped. Results are read back from the in-memory event log, which Events
 * filters and Field takes numbers from.
 */
#include "ninja_world.h"

#include <cstdlib>
#include <stdexcept>

#include "content/game_templates.h"
#include "framework/event_log.h"
#include "level/file/level_loader.h"
#include "level/file/level_templates.h"
#include "platform/core/screen.h"
#include "platform/input/input.h"

namespace player_test {

// The walls stand just outside the ground: East is centred at 7.25 and 0.5 thick, so its inner
// face is at 7.25 - 0.25 = 7, the edge of the 14 m floor. The end walls are 15 wide, 14 + 2 x 0.5,
// to close the corners.
const char* const kYard = R"({
  "name": "Yard",
  "ground": [{"position": [0, -1, 0], "size": [14, 1, 40]}],
  "walls": [
    {"name": "West", "position": [-7.25, 0, 0], "size": [0.5, 1.5, 40]},
    {"name": "East", "position": [7.25, 0, 0], "size": [0.5, 1.5, 40]},
    {"name": "South", "position": [0, 0, -20.25], "size": [15, 1.5, 0.5]},
    {"name": "North", "position": [0, 0, 20.25], "size": [15, 1.5, 0.5]}
  ],
  "playerStart": {"position": [0, 0, -15]},
  "playerEnd": {"position": [0, 0, 18]},
  "finishLine": {"position": [0, 0, 15], "values": {"width": 13}}
})";

NinjaWorld::NinjaWorld(const std::string& levelText) {
    context().Service<engine::Screen>().Set(540, 960);
    EventLog::Of(context()).KeepInMemory();
    LevelTemplateCatalog catalog;
    RegisterGameTemplates(context(), catalog);
    LevelErrors errors;
    auto level = ParseLevelText(levelText, "test.json", catalog, errors);
    // Bad level text cannot give a usable world, so the constructor fails with the first parse
    // error as its message.
    if (!level) throw std::runtime_error(errors.empty() ? "a bad level" : errors.front());
    std::vector<LevelDescription> levels;
    levels.push_back(std::move(*level));
    GameSceneOptions options;
    options.levels = RegisterLevelTemplates(context(), std::move(levels), catalog).names;
    scene_ = BuildGameScene(context(), options);
    // Runs the objects' start steps, so a test begins with a scene that is ready for input.
    Step();
}

void NinjaWorld::Down(engine::Vector2 at) {
    context().Service<engine::Input>().Queue({engine::InputEvent::Type::PointerDown, engine::InputEvent::kMouse, at});
}

void NinjaWorld::MoveTo(engine::Vector2 at) {
    context().Service<engine::Input>().Queue({engine::InputEvent::Type::PointerMove, engine::InputEvent::kMouse, at});
}

void NinjaWorld::Up(engine::Vector2 at) {
    context().Service<engine::Input>().Queue({engine::InputEvent::Type::PointerUp, engine::InputEvent::kMouse, at});
}

void NinjaWorld::Tap(engine::Vector2 at) {
    Down(at);
    Up(at);
    Step();
}

// The press gets a frame of its own before the drag, so the stick is down before it is moved. The
// direction is normalized, so its length does not matter: (0, 1) drags from (270, 300) to (270,
// 420). The end point is kept for LetGoAndThrow to release at.
void NinjaWorld::Push(engine::Vector2 direction, int frames) {
    Down(kStick);
    Step();
    held_ = kStick + direction.Normalized() * 120.0f;
    MoveTo(held_);
    Step(frames);
}

Dart_Player* NinjaWorld::LetGoAndThrow() {
    // Counting first means that an earlier throw in the log is not taken for the new one.
    const std::size_t before = Events("dart_thrown").size();
    Up(held_);
    if (!StepUntil([&] { return Events("dart_thrown").size() > before; }, 1.0)) return nullptr;
    return player().m_dart.Get();
}

std::vector<std::string> NinjaWorld::Events(const std::string& event) {
    std::vector<std::string> found;
    // The closing quote is part of the key, so asking for "dart" does not find "dart_thrown".
    const std::string key = "\"event\":\"" + event + "\"";
    for (const std::string& line : EventLog::Of(context()).lines())
        if (line.find(key) != std::string::npos) found.push_back(line);
    return found;
}

// Reads the number right after the quoted key: for z in "z":-12.5 the parse starts at the minus
// sign and stops at the first character that is no part of a number. A missing key throws, but a
// value that is not numeric reads as 0.
double NinjaWorld::Field(const std::string& line, const std::string& key) {
    const std::string quoted = "\"" + key + "\":";
    const std::size_t at = line.find(quoted);
    if (at == std::string::npos) throw std::runtime_error("no field " + key + " in " + line);
    return std::strtod(line.c_str() + at + quoted.size(), nullptr);
}

}  // namespace player_test
