// Fuzz target: a level file's text through the checking loader, and a level it accepts through registration,
// building and one frame, against the game's own templates and catalogue.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/game_templates.h"
#include "fuzz/fuzz_target.h"
#include "level/file/level_loader.h"
#include "level/file/level_templates.h"
#include "platform/core/debug.h"
#include "platform/core/engine_context.h"

namespace {

// The catalogue is data alone once registered; it is made once, as the game makes it.
const LevelTemplateCatalog& GameCatalog() {
    static const LevelTemplateCatalog* catalog = [] {
        engine::LogCapture quiet;
        auto* made = new LevelTemplateCatalog;  // kept for the whole run
        engine::EngineContext context;
        RegisterGameTemplates(context, *made);
        return made;
    }();
    return *catalog;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const LevelTemplateCatalog& catalog = GameCatalog();
    engine::LogCapture quiet;  // the loader's lines are expected; only a crash or a sanitizer report counts
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    LevelErrors errors;
    auto level = ParseLevelText(text, "fuzz.json", catalog, errors);
    if (!level) return 0;
    // An accepted level must also build and play a frame.
    engine::EngineContext context;
    LevelTemplateCatalog own;
    RegisterGameTemplates(context, own);
    std::vector<LevelDescription> levels;
    levels.push_back(std::move(*level));
    const LevelRegistration registration = RegisterLevelTemplates(context, std::move(levels), own);
    for (const std::string& name : registration.names) context.Instantiate(name);
    context.Frame(1.0 / 60.0);
    return 0;
}
