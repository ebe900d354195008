#include "level/file/level_builder.h"

LevelBuilder::LevelBuilder(LevelDescription description, const LevelTemplateCatalog&)
    : description_(std::move(description)) {}

void LevelBuilder::Build(engine::GameObject&) const {}
