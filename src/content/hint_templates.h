#pragma once

#include <string_view>

#include "level/file/level_template_catalog.h"
#include "platform/core/engine_context.h"

// The hints a level file may place, with their catalogue entries: "ArrowMark" (in "arrowMarks": a bobbing,
// spinning marker with a tip, shown while its stored key is 1; values "text", "moveSpeed", "rotateSpeed"),
// "MsgTips" (in "tips": a board that grows as the player nears; "text", "maxScale", "k", "maxDis") and
// "SignTips" (in "tips": a board of a fixed size facing the camera; "text", "scale").
inline constexpr std::string_view kArrowMarkTemplate = "ArrowMark";
inline constexpr std::string_view kMsgTipsTemplate = "MsgTips";
inline constexpr std::string_view kSignTipsTemplate = "SignTips";

void RegisterHintTemplates(engine::EngineContext& context, LevelTemplateCatalog& catalog);
