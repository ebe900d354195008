#pragma once

#include "level/file/level_template_catalog.h"
#include "platform/core/engine_context.h"

// The four enemies, "Enemy_FirstType" (the guard with a shield), "Enemy_SecondType" (the melee fighter with a
// blade), "Enemy_ThirdType" (the thrower) and "Enemy_FourthType" (the big armoured thrower), and their catalogue
// entries (kind enemy) with the values a level file may set. Each template is checked for the parts an enemy
// needs before it is offered: one that lacks one is logged, naming the template and the part, and is left out
// of the catalogue, so level files naming it are refused.
void RegisterEnemyTemplates(engine::EngineContext& context, LevelTemplateCatalog& catalog);
