/*
 * Turns level descriptions into templates that build the level when instantiated. Both public
 * functions go through RegisterLevel, which checks the name, then every entry's template, and only
 * then hands the description to a builder captured by the registered recipe. Templates used by the
 * entries must therefore be in the library before the levels are registered.
 */
#include "level/file/level_templates.h"

#include <memory>
#include <set>
#include <utility>

#include "level/file/level_builder.h"
#include "level/file/level_json_reader.h"

namespace {

// Registers one level unless its name is taken (by an earlier level of `made`, or by a template other than
// `replacing`) or it names a template the library lacks; each problem is one line of `errors`.
bool RegisterLevel(engine::EngineContext& context, LevelDescription& level, const LevelTemplateCatalog& catalog,
                   const std::set<std::string, std::less<>>& made, std::string_view replacing,
                   LevelRegistration& registration) {
    const std::string quoted = LevelJsonReader::Quote(level.name);
    // Tested before the library, which by now also holds the batch's earlier levels, so that a
    // duplicate is reported as a clash between levels.
    if (made.count(level.name)) {
        registration.errors.push_back(level.file + ": /name: expected a level name no other level has, found " +
                                      quoted + ", the name of an earlier level");
        return false;
    }
    if (level.name != replacing && context.templates().Has(level.name)) {
        registration.errors.push_back(level.file + ": /name: expected a level name that no template has, found " +
                                      quoted + ", the name of a template of the game");
        return false;
    }
    // The loop goes on after a failure, so each bad entry gets its own error line before the level
    // is refused.
    bool whole = true;
    for (const LevelEntry& entry : level.entries) {
        const LevelTemplateEntry* known = catalog.Find(entry.templateName);
        std::string problem;
        // An entry of the right name but the wrong kind counts as unknown, as when a prop is
        // listed under another kind.
        if (!known || known->kind != entry.kind) {
            problem = "the game's catalogue has no such " + std::string(LevelEntryKindName(entry.kind));
        } else if (!context.templates().Has(entry.templateName)) {
            problem = "the game has not made that template";
        }
        if (problem.empty()) continue;
        registration.errors.push_back(level.file + ": " + entry.pointer + "/template: expected a template the game " +
                                      "has, found " + LevelJsonReader::Quote(entry.templateName) + " (" + problem +
                                      ")");
        whole = false;
    }
    if (!whole) return false;
    // The description is moved only after the last check, since the error messages read from it.
    // From here on the name must come from the builder.
    auto builder = std::make_shared<const LevelBuilder>(std::move(level), catalog);
    const std::string& name = builder->description().name;
    // The recipe's shared pointer keeps the builder alive for as long as the template exists, and
    // each instantiation reuses it.
    context.templates().Register(name, [builder](engine::GameObject& root) { builder->Build(root); });
    registration.names.push_back(name);
    return true;
}

}  // namespace

LevelRegistration RegisterLevelTemplates(engine::EngineContext& context, std::vector<LevelDescription> descriptions,
                                         const LevelTemplateCatalog& catalog) {
    LevelRegistration registration;
    std::set<std::string, std::less<>> made;
    // A name is reserved only on success, when it is the last one added. A refused level therefore
    // does not block a later one of the same name.
    for (LevelDescription& level : descriptions)
        if (RegisterLevel(context, level, catalog, made, {}, registration)) made.insert(registration.names.back());
    return registration;
}

LevelRegistration ReplaceLevelTemplate(engine::EngineContext& context, LevelDescription level,
                                       const LevelTemplateCatalog& catalog, std::string_view replacing) {
    LevelRegistration registration;
    // There is no batch here, so the set of earlier names is empty, and only the replaced name may
    // already be in the library.
    RegisterLevel(context, level, catalog, {}, replacing, registration);
    return registration;
}
