#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "level/file/level_description.h"
#include "level/file/level_errors.h"
#include "level/file/level_template_catalog.h"
#include "platform/core/engine_context.h"

// The outcome of registering levels: the names of the level templates made, in level order, and the problems
// that kept levels out.
struct LevelRegistration {
    std::vector<std::string> names;
    LevelErrors errors;
};

// Registers each level as a template of the context's TemplateLibrary named after the level, so that a level is
// played by instantiating its name. A level is left out, with an error, when an earlier one has its name, when
// its name is taken by another template, or when a template it names is missing from the library.
LevelRegistration RegisterLevelTemplates(engine::EngineContext& context, std::vector<LevelDescription> descriptions,
                                         const LevelTemplateCatalog& catalog);

// Registers `level` in place of the level template `replacing` (a level file edited while it is played): under
// the same name, or a new one that no template has. The outcome names the template made, or says why there is
// none, by the same rules.
LevelRegistration ReplaceLevelTemplate(engine::EngineContext& context, LevelDescription level,
                                       const LevelTemplateCatalog& catalog, std::string_view replacing);
