/*
 * Turns level files into LevelDescription values, or into lines that say what is wrong with them.
 * LoadLevelFiles takes each path through LoadLevelFile, which reads the text, and ParseLevelText,
 * which parses it and lets LevelFileParser fill the description. The parser goes on after a bad
 * value, so that one run can list many problems. Its methods report through one shared
 * LevelJsonReader, whose failure count decides at the end whether the description is handed out.
 * Ids are settled last, since they need the entries of all the lists.
 */
#include "level/file/level_loader.h"

#include <filesystem>
#include <map>
#include <utility>

#include "level/file/level_json_reader.h"
#include "level/file/level_limits.h"
#include "platform/asset/asset_reader.h"

using nlohmann::json;

namespace {

// Stands in for the template when the finish line leaves it out; the catalog must then have one of
// this name and of the finish line kind.
constexpr std::string_view kDefaultFinishLine = "FinishLine";

std::string WithArticle(std::string_view noun) {
    // Goes by the first letter, in lower case: "enemy" gives "an enemy" and "coin" gives "a coin".
    const bool vowel = !noun.empty() && std::string_view("aeiou").find(noun[0]) != std::string_view::npos;
    return (vowel ? "an " : "a ") + std::string(noun);
}

// The checked reading of one level document into a description.
class LevelFileParser {
public:
    LevelFileParser(LevelJsonReader& reader, const LevelTemplateCatalog& catalog, LevelDescription& level)
        : r_(reader), catalog_(catalog), level_(level) {}

    // A document that is not an object is the one thing that ends the reading early. The finish
    // line goes into entries first, then the lists in the order of kLevelEntryKinds, and Ids
    // numbers them in that order.
    void Document(const json& document) {
        // The keys of the entry kinds are repeated here, so a new kind must be added too, or its
        // list would be reported as an unknown key.
        if (!r_.Object(document, "/", "a level (a JSON object)",
                       {"name", "ground", "walls", "playerStart", "playerEnd", "finishLine", "fenceWalls", "enemies",
                        "props", "coins", "arrowMarks", "tips"})) {
            return;
        }
        // The expected text may be empty for an optional member, because Member uses it just when
        // a required one is missing.
        if (const json* name = r_.Member(document, "/", "name", "", false)) {
            r_.Text(*name, "/name", LevelLimits::kMaxNameLength, level_.name);
        } else {
            // The file's name stands in, and must make a name as "name" would.
            const json stem = std::filesystem::path(level_.file).stem().string();
            // Wrapping the stem in a json value lets the same check run on it: "levels/yard.json"
            // gives "yard", and a stem of more than 64 bytes is reported at /name.
            r_.Text(stem, "/name", LevelLimits::kMaxNameLength, level_.name);
        }
        if (const json* ground = r_.Member(document, "/", "ground", "a list of ground boxes", true)) {
            Boxes(*ground, "/ground", "Ground", level_.ground);
            // Boxes accepts an empty list, which is right for walls but not for the ground. A
            // value that is no list has been reported by Boxes, so it is passed over here.
            if (ground->is_array() && ground->empty()) {
                r_.Fail("/ground", "at least one ground box", "an empty list");
            }
        }
        if (const json* walls = r_.Member(document, "/", "walls", "", false)) Boxes(*walls, "/walls", "Wall", level_.walls);
        if (const json* start = r_.Member(document, "/", "playerStart", "the player's start point", true)) {
            // The result is not needed: a bad point has been counted by the reader, which is
            // enough to refuse the level.
            Point(*start, "/playerStart", level_.playerStart);
        }
        if (const json* end = r_.Member(document, "/", "playerEnd", "the player's end point", true)) {
            Point(*end, "/playerEnd", level_.playerEnd);
        }
        if (const json* finish = r_.Member(document, "/", "finishLine", "the finish line", true)) {
            LevelEntry entry;
            if (Entry(LevelEntryKind::FinishLine, *finish, "/finishLine", entry)) level_.entries.push_back(std::move(entry));
        }
        if (const json* fences = r_.Member(document, "/", "fenceWalls", "", false)) FenceWalls(*fences);
        for (const LevelEntryKind kind : kLevelEntryKinds) {
            // Read above as a single object; as a list it would be refused.
            if (kind == LevelEntryKind::FinishLine) continue;
            if (const json* list = r_.Member(document, "/", LevelEntryKindKey(kind), "", false)) Entries(kind, *list);
        }
        // Has to follow the last Entries call, because a default id may clash with an id written
        // in a later list.
        Ids();
    }

private:
    void Boxes(const json& list, const std::string& pointer, const std::string& prefix, std::vector<LevelBox>& out) {
        if (!r_.List(list, pointer, "a list of boxes", LevelLimits::kMaxListItems)) return;
        for (std::size_t i = 0; i < list.size(); ++i) {
            LevelBox box;
            // The default name counts from 1 by place in the list, so the third ground box is
            // "Ground#3" even if the second was bad. A "name" in the file replaces it.
            box.name = prefix + "#" + std::to_string(i + 1);
            if (Box(list[i], LevelJsonReader::Child(pointer, i), box)) out.push_back(std::move(box));
        }
    }

    bool Box(const json& value, const std::string& pointer, LevelBox& box) {
        if (!r_.Object(value, pointer, "a box {\"position\", \"size\", ...}",
                       {"name", "position", "size", "yaw", "color"})) {
            return false;
        }
        // The right side of good &= is evaluated even when good is already false, unlike with &&,
        // so one pass reports the problems of the whole box.
        bool good = true;
        if (const json* name = r_.Member(value, pointer, "name", "", false))
            good &= r_.Text(*name, pointer + "/name", LevelLimits::kMaxNameLength, box.name);
        if (const json* position = r_.Member(value, pointer, "position", "[x, y, z]", true)) {
            good &= r_.Vector(*position, pointer + "/position", -LevelLimits::kMaxCoordinate,
                              LevelLimits::kMaxCoordinate, box.position);
        } else {
            good = false;
        }
        if (const json* size = r_.Member(value, pointer, "size", "[x, y, z]", true)) {
            good &= r_.Vector(*size, pointer + "/size", LevelLimits::kMinSize, LevelLimits::kMaxSize, box.size);
        } else {
            good = false;
        }
        if (const json* yaw = r_.Member(value, pointer, "yaw", "", false))
            good &= r_.Number(*yaw, pointer + "/yaw", -LevelLimits::kMaxYaw, LevelLimits::kMaxYaw, box.yaw);
        if (const json* color = r_.Member(value, pointer, "color", "", false)) {
            // Read into a local first, so that box.color is assigned from a good colour alone.
            engine::Color c;
            if (r_.Colour(*color, pointer + "/color", c)) {
                box.color = c;
            } else {
                good = false;
            }
        }
        return good;
    }

    bool Point(const json& value, const std::string& pointer, LevelPoint& point) {
        if (!r_.Object(value, pointer, "a point {\"position\", \"yaw\"}", {"position", "yaw"})) return false;
        bool good = true;
        if (const json* position = r_.Member(value, pointer, "position", "[x, y, z]", true)) {
            good &= r_.Vector(*position, pointer + "/position", -LevelLimits::kMaxCoordinate,
                              LevelLimits::kMaxCoordinate, point.position);
        } else {
            good = false;
        }
        if (const json* yaw = r_.Member(value, pointer, "yaw", "", false))
            good &= r_.Number(*yaw, pointer + "/yaw", -LevelLimits::kMaxYaw, LevelLimits::kMaxYaw, point.yaw);
        return good;
    }

    void FenceWalls(const json& list) {
        if (!r_.List(list, "/fenceWalls", "a list of fence walls", LevelLimits::kMaxListItems)) return;
        for (std::size_t i = 0; i < list.size(); ++i) {
            FenceWallEntry fence;
            if (FenceWall(list[i], LevelJsonReader::Child("/fenceWalls", i), fence))
                level_.fenceWalls.push_back(std::move(fence));
        }
    }

    bool FenceWall(const json& value, const std::string& pointer, FenceWallEntry& fence) {
        if (!r_.Object(value, pointer, "a fence wall {\"points\", ...}", {"name", "size", "bareSize", "close", "points"}))
            return false;
        bool good = true;
        if (const json* name = r_.Member(value, pointer, "name", "", false))
            good &= r_.Text(*name, pointer + "/name", LevelLimits::kMaxNameLength, fence.name);
        // A pair does not fit the three-number read, so its length is tested before its items are
        // touched. Each number has its own pointer: a bad height in the first fence is reported at
        // /fenceWalls/0/size/1.
        if (const json* size = r_.Member(value, pointer, "size", "", false)) {
            const std::string at = pointer + "/size";
            if (!size->is_array() || size->size() != 2) {
                r_.Fail(at, "[thickness, height]", LevelJsonReader::Found(*size));
                good = false;
            } else {
                good &= r_.Number((*size)[0], LevelJsonReader::Child(at, 0), LevelLimits::kMinSize,
                                  LevelLimits::kMaxSize, fence.size.x);
                good &= r_.Number((*size)[1], LevelJsonReader::Child(at, 1), LevelLimits::kMinSize,
                                  LevelLimits::kMaxSize, fence.size.y);
            }
        }
        // Unlike thickness and height, this may be 0.
        if (const json* bare = r_.Member(value, pointer, "bareSize", "", false))
            good &= r_.Number(*bare, pointer + "/bareSize", 0.0, LevelLimits::kMaxSize, fence.bareSize);
        if (const json* close = r_.Member(value, pointer, "close", "", false))
            good &= r_.Bool(*close, pointer + "/close", fence.isClose);
        const json* points = r_.Member(value, pointer, "points", "a list of at least 3 points", true);
        if (!points) return false;
        const std::string at = pointer + "/points";
        if (!r_.List(*points, at, "a list of points", LevelLimits::kMaxFencePoints)) return false;
        // A path that is too short spoils the fence, but the loop still runs, so that mistakes in
        // the points it has are listed as well.
        if (points->size() < 3) {
            r_.Fail(at, "at least 3 points (a shorter path builds no wall)", LevelJsonReader::Found(*points));
            good = false;
        }
        for (std::size_t i = 0; i < points->size(); ++i) {
            const json& p = (*points)[i];
            const std::string here = LevelJsonReader::Child(at, i);
            // Point names count from 0, unlike box names, so an unnamed first point is "P0".
            FenceWallPoint point{"P" + std::to_string(i), {}};
            // A point has two forms: an object with an optional name, or the bare list [x, y, z],
            // which keeps the default name.
            if (p.is_object()) {
                good &= r_.Object(p, here, "a point", {"name", "position"});
                if (const json* name = r_.Member(p, here, "name", "", false))
                    good &= r_.Text(*name, here + "/name", LevelLimits::kMaxNameLength, point.name);
                if (const json* position = r_.Member(p, here, "position", "[x, y, z]", true)) {
                    good &= r_.Vector(*position, here + "/position", -LevelLimits::kMaxCoordinate,
                                      LevelLimits::kMaxCoordinate, point.position);
                } else {
                    good = false;
                }
            } else if (p.is_array()) {
                good &= r_.Vector(p, here, -LevelLimits::kMaxCoordinate, LevelLimits::kMaxCoordinate, point.position);
            } else {
                r_.Fail(here, "[x, y, z] or {\"name\", \"position\"}", LevelJsonReader::Found(p));
                good = false;
            }
            // Added even when bad; the false result makes FenceWalls drop the whole fence.
            fence.points.push_back(std::move(point));
        }
        return good;
    }

    void Entries(LevelEntryKind kind, const json& list) {
        const std::string pointer = "/" + std::string(LevelEntryKindKey(kind));
        if (!r_.List(list, pointer, "a list of " + std::string(LevelEntryKindName(kind)) + " entries",
                     LevelLimits::kMaxListItems)) {
            return;
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            LevelEntry entry;
            if (Entry(kind, list[i], LevelJsonReader::Child(pointer, i), entry)) level_.entries.push_back(std::move(entry));
        }
    }

    // The templates a list may name, for messages.
    std::string TemplatesOf(LevelEntryKind kind) const {
        // Builds for example "a template for a coin (A, B)" from the names the catalog has for
        // this kind, or says that there are none.
        const std::vector<std::string> names = catalog_.Names(kind);
        std::string text = "a template for " + WithArticle(LevelEntryKindName(kind));
        if (names.empty()) return text + " (the game has none)";
        text += " (";
        for (std::size_t i = 0; i < names.size(); ++i) text += (i ? ", " : "") + names[i];
        return text + ")";
    }

    bool Entry(LevelEntryKind kind, const json& value, const std::string& pointer, LevelEntry& entry) {
        entry.kind = kind;
        // Kept for Ids, which uses it to say where the entries with a repeated id stand.
        entry.pointer = pointer;
        if (!r_.Object(value, pointer, "an entry {\"template\", \"position\", ...}",
                       {"template", "id", "position", "yaw", "values"})) {
            return false;
        }
        bool good = true;
        // Stays null unless the template exists and is of the right kind. The other members are
        // checked in either case, but values need a known template, whose rules they are tested
        // against.
        const LevelTemplateEntry* known = nullptr;
        const bool required = kind != LevelEntryKind::FinishLine;
        if (const json* name = r_.Member(value, pointer, "template", TemplatesOf(kind), required)) {
            const std::string at = pointer + "/template";
            if (r_.Text(*name, at, LevelLimits::kMaxNameLength, entry.templateName)) {
                known = catalog_.Find(entry.templateName);
                if (!known) {
                    r_.Fail(at, TemplatesOf(kind), LevelJsonReader::Found(*name));
                } else if (known->kind != kind) {
                    // An existing template of another kind gets its own message, which names the
                    // kind it belongs to.
                    r_.Fail(at, TemplatesOf(kind),
                            LevelJsonReader::Found(*name) + ", a template for " +
                                WithArticle(LevelEntryKindName(known->kind)));
                    // Cleared, or the values would be checked against the rules of a template that
                    // does not belong in this list.
                    known = nullptr;
                }
            }
        } else if (!required) {
            entry.templateName = kDefaultFinishLine;
            known = catalog_.Find(entry.templateName);
            if (!known || known->kind != kind) {
                r_.Fail(pointer + "/template", TemplatesOf(kind), "nothing (and the game has no \"FinishLine\")");
                known = nullptr;
            }
        }
        good &= known != nullptr;
        if (const json* id = r_.Member(value, pointer, "id", "", false))
            good &= r_.Text(*id, pointer + "/id", LevelLimits::kMaxNameLength, entry.id);
        if (const json* position = r_.Member(value, pointer, "position", "[x, y, z]", true)) {
            good &= r_.Vector(*position, pointer + "/position", -LevelLimits::kMaxCoordinate,
                              LevelLimits::kMaxCoordinate, entry.place.position);
        } else {
            good = false;
        }
        if (const json* yaw = r_.Member(value, pointer, "yaw", "", false))
            good &= r_.Number(*yaw, pointer + "/yaw", -LevelLimits::kMaxYaw, LevelLimits::kMaxYaw, entry.place.yaw);
        if (known) {
            // Defaults go in first, so that a value the file leaves out still has one; those
            // written in the file are set afterwards.
            for (const LevelValueRule& rule : known->values) entry.values.Set(rule.name, rule.defaultValue);
            if (const json* values = r_.Member(value, pointer, "values", "", false))
                good &= Values(*known, *values, pointer + "/values", entry.values);
        }
        return good;
    }

    std::string ValueNames(const LevelTemplateEntry& known) const {
        if (known.values.empty()) return "no values (" + known.name + " takes none)";
        std::string names;
        for (const LevelValueRule& rule : known.values) names += (names.empty() ? "" : ", ") + rule.name;
        return "a value " + known.name + " takes (" + names + ")";
    }

    bool Values(const LevelTemplateEntry& known, const json& values, const std::string& pointer, LevelValues& out) {
        // LevelJsonReader::Object takes its allowed keys as a fixed list, while the names here
        // come from the template, so this method tests them itself.
        if (!values.is_object()) {
            r_.Fail(pointer, "an object of values", LevelJsonReader::Found(values));
            return false;
        }
        bool good = true;
        // An unknown or bad value does not stop the loop, so the rest are checked too.
        for (const auto& [name, value] : values.items()) {
            const std::string at = LevelJsonReader::Child(pointer, name);
            const LevelValueRule* rule = known.FindValue(name);
            if (!rule) {
                r_.Fail(at, ValueNames(known), "the unknown value " + LevelJsonReader::Quote(name));
                good = false;
                continue;
            }
            if (auto read = Value(*rule, value, at)) {
                out.Set(rule->name, std::move(*read));
            } else {
                good = false;
            }
        }
        return good;
    }

    // Reads one value as the type its rule names. A case returns the value on success; on failure
    // the problem has been reported, and the break leads to the empty result at the end.
    std::optional<LevelValue> Value(const LevelValueRule& rule, const json& value, const std::string& pointer) {
        switch (rule.type) {
            case LevelValueType::Bool: {
                bool b = false;
                if (r_.Bool(value, pointer, b)) return b;
                break;
            }
            case LevelValueType::Integer: {
                int i = 0;
                // With a rule from 1 to 5, the value 3 passes, while 3.5 and 6 are refused.
                if (r_.Integer(value, pointer, rule.min, rule.max, i)) return i;
                break;
            }
            case LevelValueType::Number: {
                float f = 0.0f;
                if (r_.Number(value, pointer, rule.min, rule.max, f)) return f;
                break;
            }
            case LevelValueType::Text: {
                // Without choices the text is free, from 1 to 64 bytes; with them it must equal
                // one exactly, upper and lower case included.
                if (rule.choices.empty()) {
                    std::string text;
                    if (r_.Text(value, pointer, LevelLimits::kMaxNameLength, text)) return text;
                    break;
                }
                for (const std::string& choice : rule.choices)
                    if (value.is_string() && value.get_ref<const std::string&>() == choice) return choice;
                std::string expected = "one of ";
                for (std::size_t i = 0; i < rule.choices.size(); ++i)
                    expected += (i ? ", " : "") + LevelJsonReader::Quote(rule.choices[i]);
                r_.Fail(pointer, expected, LevelJsonReader::Found(value));
                break;
            }
            case LevelValueType::Vector3: {
                engine::Vector3 v;
                if (r_.Vector(value, pointer, rule.min, rule.max, v)) return v;
                break;
            }
        }
        return std::nullopt;
    }

    // Every entry gets its id: its own, or "<template>#<n>" counting that template's entries from 1.
    void Ids() {
        std::map<std::string, std::string, std::less<>> owners;  // id -> the pointer of the entry that has it
        // The first pass gathers the ids written in the file, so that the second can test a
        // default id even against one that stands further down.
        for (const LevelEntry& entry : level_.entries) {
            if (entry.id.empty()) continue;
            // emplace keeps the first owner, so a later entry with the same id is reported against
            // the first one.
            const auto [it, fresh] = owners.emplace(entry.id, entry.pointer);
            if (!fresh) {
                r_.Fail(entry.pointer + "/id", "an id no other entry has",
                        LevelJsonReader::Quote(entry.id) + ", the id of " + it->second);
            }
        }
        std::map<std::string, int, std::less<>> counts;
        for (LevelEntry& entry : level_.entries) {
            // Entries with an id of their own count as well: of three Coin entries where the
            // second has the id "x", the others become "Coin#1" and "Coin#3".
            const int n = ++counts[entry.templateName];
            if (!entry.id.empty()) continue;
            entry.id = entry.templateName + "#" + std::to_string(n);
            // Two default ids cannot be equal, since they differ in the template or in the number,
            // so a clash is possible just with a written id. The problem is placed at the entry
            // that wrote it.
            if (const auto it = owners.find(entry.id); it != owners.end()) {
                r_.Fail(it->second + "/id", "an id no other entry has",
                        LevelJsonReader::Quote(entry.id) + ", the default id of " + entry.pointer);
            }
        }
    }

    LevelJsonReader& r_;
    const LevelTemplateCatalog& catalog_;
    LevelDescription& level_;
};

}  // namespace

std::optional<LevelDescription> ParseLevelText(std::string_view text, const std::string& file,
                                               const LevelTemplateCatalog& catalog, LevelErrors& errors) {
    // A new reader for each file starts its count at 0, while errors may already hold lines of
    // other files; failed() therefore speaks for this file alone.
    LevelJsonReader reader(file, errors);
    const std::optional<json> document = reader.Parse(text);
    if (!document) return std::nullopt;
    LevelDescription level;
    // Set before Document runs, which takes the level's name from it when the file gives none.
    level.file = file;
    LevelFileParser(reader, catalog, level).Document(*document);
    // Asked in place of a result from Document, because some failures, such as an unknown key,
    // leave the reads returning true.
    if (reader.failed()) return std::nullopt;
    return level;
}

std::optional<LevelDescription> LoadLevelFile(const std::string& path, const LevelTemplateCatalog& catalog,
                                              LevelErrors& errors) {
    std::string text, error;
    if (!engine::AssetReader::ReadText(path, text, error, kLevelFileLimit)) {
        errors.push_back(path + ": /: expected a level file, found no file to read (" + error + ")");
        return std::nullopt;
    }
    return ParseLevelText(text, path, catalog, errors);
}

std::vector<LevelDescription> LoadLevelFiles(const std::vector<std::string>& paths, const LevelTemplateCatalog& catalog,
                                             LevelErrors& errors) {
    std::vector<LevelDescription> levels;
    // A bad file is skipped and the others go on, so the result can be shorter than paths; errors
    // tells what was wrong.
    for (const std::string& path : paths) {
        std::optional<LevelDescription> level = LoadLevelFile(path, catalog, errors);
        if (!level) continue;
        const LevelDescription* same = nullptr;
        // Names are compared with the levels kept so far, so of two files with one name the first
        // stays and the second is reported.
        for (const LevelDescription& earlier : levels)
            if (earlier.name == level->name) same = &earlier;
        if (same) {
            errors.push_back(path + ": /name: expected a level name no other level has, found " +
                             LevelJsonReader::Quote(level->name) + ", the name of " + same->file);
            continue;
        }
        // same points into levels and must not be used after this push, which may move the
        // elements.
        levels.push_back(std::move(*level));
    }
    return levels;
}
