/*
 * Keeps the templates that levels may name in a map ordered by name, which gives Names its sorted
 * result. Register checks each declared default and logs the ones that do not fit, but stores the
 * entry regardless. Find and Names only read the map.
 */
#include "level/file/level_template_catalog.h"

#include <algorithm>
#include <utility>

#include "platform/core/debug.h"

namespace {

// Whether a value's default is one a level file could give it; a default that is not is the catalogue's mistake.
bool DefaultFits(const LevelValueRule& rule) {
    // Must come first: std::get below throws when the variant holds another type.
    if (TypeOf(rule.defaultValue) != rule.type) return false;
    const auto within = [&](double v) { return v >= rule.min && v <= rule.max; };
    switch (rule.type) {
        case LevelValueType::Integer: return within(std::get<int>(rule.defaultValue));
        case LevelValueType::Number: return within(std::get<float>(rule.defaultValue));
        case LevelValueType::Vector3: {
            const engine::Vector3& v = std::get<engine::Vector3>(rule.defaultValue);
            return within(v.x) && within(v.y) && within(v.z);
        }
        case LevelValueType::Text:
            // An empty list of choices accepts any text.
            return rule.choices.empty() || std::find(rule.choices.begin(), rule.choices.end(),
                                                     std::get<std::string>(rule.defaultValue)) != rule.choices.end();
        case LevelValueType::Bool: return true;
    }
    // Reached only if the type holds a value outside the enumeration.
    return false;
}

}  // namespace

void LevelTemplateCatalog::Register(LevelTemplateEntry entry) {
    for (const LevelValueRule& rule : entry.values) {
        if (!DefaultFits(rule)) {
            engine::Debug::LogError("level catalogue: the default of " + entry.name + "'s value \"" + rule.name +
                                    "\" is not of its type or outside its range");
        }
    }
    // The key is copied out because the entry holding the name is moved from in the same call.
    std::string name = entry.name;
    entries_.insert_or_assign(std::move(name), std::move(entry));
}

const LevelTemplateEntry* LevelTemplateCatalog::Find(std::string_view name) const {
    // The map's transparent comparison looks up a string_view without building a string. The
    // pointer returned stays valid while other names are added, but registering the same name
    // again overwrites what it points to.
    const auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : &it->second;
}

std::vector<std::string> LevelTemplateCatalog::Names(LevelEntryKind kind) const {
    std::vector<std::string> names;
    for (const auto& [name, entry] : entries_)
        if (entry.kind == kind) names.push_back(name);
    return names;
}
