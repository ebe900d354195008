#pragma once

#include "level/file/level_template_catalog.h"
#include "platform/core/engine_context.h"

// Registers every template of the game in the context's template library, and beside each one a level file may
// name its catalogue entry: the finish line ("FinishLine", kind finish line, value "width"), the props and the
// coin (content/prop_templates.h), plus the pooled pieces the game hands out (the money icon "UIMoney" and the five hit
// particles). Needs no scene, so that checking level files uses the very catalogue the game plays with.
void RegisterGameTemplates(engine::EngineContext& context, LevelTemplateCatalog& catalog);
