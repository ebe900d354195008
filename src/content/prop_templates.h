#pragma once

#include "level/file/level_template_catalog.h"
#include "platform/core/engine_context.h"

// The breakable props and the coin, each a template and a catalogue entry with its per-template values: the
// wooden crate "Broke_Box", the red oil barrel "Broke_Oil", the brick wall "Broke_Wall" (kind prop) and the gold
// "Coin" (kind coin; also the pool of the coins enemies drop).
void RegisterPropTemplates(engine::EngineContext& context, LevelTemplateCatalog& catalog);
