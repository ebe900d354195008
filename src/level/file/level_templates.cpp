#include "level/file/level_templates.h"

LevelRegistration RegisterLevelTemplates(engine::EngineContext&, std::vector<LevelDescription>,
                                         const LevelTemplateCatalog&) {
    return {};
}
