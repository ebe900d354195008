#pragma once

#include "level/file/level_template_catalog.h"
#include "platform/core/engine_context.h"

// The gold "Coin": a spinning disc with a trigger, a golden trail while it rises, and the catalogue entry (kind
// coin) with its values "offestY", "upTime" and "upEase". The enemies' dropped coins come from its pool.
void RegisterCoinTemplate(engine::EngineContext& context, LevelTemplateCatalog& catalog);
