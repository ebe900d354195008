/*
 * Reads fence walls from the JSON text of a level and builds them as objects.
 * ParseFenceWallEntries finds the list and passes each element to ParseFenceWallEntry, which reads
 * its points through ReadPoint; each level puts its own place in front of the error from below.
 * Parsing creates no objects, so BuildFenceWall is a separate step that takes one parsed entry.
 */
#include "props/fence_wall_entry.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "props/fence_wall.h"

namespace {

using nlohmann::json;

bool ReadNumber(const json& value, float& out) {
    if (!value.is_number()) return false;
    const double number = value.get<double>();
    // The bound lies well inside the range of a float, so the cast below cannot overflow: 1e39 is
    // a finite double but too large for a float, and is refused here.
    if (!std::isfinite(number) || std::fabs(number) > 1e30) return false;
    out = static_cast<float>(number);
    return true;
}

bool ReadVector3(const json& value, engine::Vector3& out) {
    if (!value.is_array() || value.size() != 3) return false;
    // Stops at the first bad number, so `out` may be half written on failure; the callers then
    // reject the whole point.
    return ReadNumber(value[0], out.x) && ReadNumber(value[1], out.y) && ReadNumber(value[2], out.z);
}

bool ReadPoint(const json& value, std::size_t index, FenceWallPoint& point, std::string& error) {
    const std::string where = "points[" + std::to_string(index) + "]";
    // The default name, P0 for the first point, which a "name" key may replace. The names reach
    // the walls: the first one is called "P0->P1".
    point.name = "P" + std::to_string(index);
    if (value.is_array()) {
        if (ReadVector3(value, point.position)) return true;
        error = where + ": expected [x, y, z] with three finite numbers";
        return false;
    }
    if (!value.is_object()) {
        error = where + ": expected [x, y, z] or {\"name\": ..., \"position\": [x, y, z]}";
        return false;
    }
    for (const auto& [key, field] : value.items()) {
        if (key == "name") {
            if (!field.is_string() || field.get<std::string>().empty()) {
                error = where + ".name: expected a non-empty text";
                return false;
            }
            point.name = field.get<std::string>();
        } else if (key == "position") {
            if (!ReadVector3(field, point.position)) {
                error = where + ".position: expected [x, y, z] with three finite numbers";
                return false;
            }
        } else {
            // Unknown keys are errors, so a misspelled key is reported instead of silently leaving
            // a default in place.
            error = where + ": unknown key \"" + key + "\" (a point has \"name\" and \"position\")";
            return false;
        }
    }
    // Only the presence of the key is left to test; its value was checked in the loop.
    if (!value.contains("position")) {
        error = where + ": missing \"position\"";
        return false;
    }
    return true;
}

}  // namespace

bool ParseFenceWallEntry(const json& value, FenceWallEntry& entry, std::string& error) {
    // Starts from the defaults, so keys that are absent do not keep values from an entry parsed
    // earlier into the same object.
    entry = FenceWallEntry{};
    if (!value.is_object()) {
        error = "expected an object with \"points\"";
        return false;
    }
    if (!value.contains("points")) {
        error = "missing \"points\"";
        return false;
    }
    for (const auto& [key, field] : value.items()) {
        if (key == "name") {
            if (!field.is_string() || field.get<std::string>().empty()) {
                error = "name: expected a non-empty text";
                return false;
            }
            entry.name = field.get<std::string>();
        } else if (key == "size") {
            // The order matters: the list's length is tested before its elements are read, and
            // both numbers are read before they are compared with 0.
            if (!field.is_array() || field.size() != 2 || !ReadNumber(field[0], entry.size.x) ||
                !ReadNumber(field[1], entry.size.y) || entry.size.x <= 0.0f || entry.size.y <= 0.0f) {
                error = "size: expected [thickness, height], both above 0";
                return false;
            }
        } else if (key == "bareSize") {
            if (!ReadNumber(field, entry.bareSize) || entry.bareSize < 0.0f) {
                error = "bareSize: expected a number of 0 or more";
                return false;
            }
        } else if (key == "close") {
            if (!field.is_boolean()) {
                error = "close: expected true or false";
                return false;
            }
            entry.isClose = field.get<bool>();
        } else if (key == "points") {
            if (!field.is_array()) {
                error = "points: expected a list of points";
                return false;
            }
            // Sized once, then each point is filled in place. The number of points is not checked
            // here; with fewer than three, TraversePath yields no segments and no wall is built.
            entry.points.resize(field.size());
            for (std::size_t i = 0; i < field.size(); ++i)
                if (!ReadPoint(field[i], i, entry.points[i], error)) return false;
        } else {
            error =
                "unknown key \"" + key + "\" (an entry has \"name\", \"size\", \"bareSize\", \"close\", \"points\")";
            return false;
        }
    }
    return true;
}

bool ParseFenceWallEntries(std::string_view text, std::vector<FenceWallEntry>& entries, std::string& error) {
    entries.clear();
    json document;
    try {
        document = json::parse(text);
    } catch (const json::exception& e) {
        error = std::string("not valid JSON: ") + e.what();
        return false;
    }
    if (!document.is_object()) {
        error = "expected a JSON object (a level file)";
        return false;
    }
    const auto list = document.find("fenceWalls");
    // A level without the key is valid and simply has no fence walls. Other keys are ignored,
    // since the document is the whole level file.
    if (list == document.end()) return true;
    if (!list->is_array()) {
        error = "fenceWalls: expected a list of entries";
        return false;
    }
    entries.resize(list->size());
    for (std::size_t i = 0; i < list->size(); ++i) {
        std::string entryError;
        if (!ParseFenceWallEntry((*list)[i], entries[i], entryError)) {
            // Joins the places into one path, for example: fenceWalls[2]: points[0]: missing
            // "position".
            error = "fenceWalls[" + std::to_string(i) + "]: " + entryError;
            // All or nothing: one bad entry empties the list, so the caller never gets the entries
            // before it on their own.
            entries.clear();
            return false;
        }
    }
    return true;
}

engine::GameObject& BuildFenceWall(engine::EngineContext& context, const FenceWallEntry& entry,
                                   engine::Transform* parent) {
    engine::GameObject& builder = context.CreateObject(entry.name, parent);
    engine::GameObject& path = context.CreateObject("Path", &builder.transform());
    // Created in list order, because TraversePath joins the children by their index.
    for (const FenceWallPoint& point : entry.points) {
        engine::GameObject& p = context.CreateObject(point.name, &path.transform());
        p.transform().SetLocalPosition(point.position);
    }
    FenceWall& fence = builder.AddComponent<FenceWall>();
    fence.Size = entry.size;
    fence.BareSize = entry.bareSize;
    fence.IsClose = entry.isClose;
    fence.PathParent = engine::Handle<engine::Transform>(path.transform());
    // Comes last, since it reads the fields set above and does nothing without PathParent. "Path"
    // sits beside the container of walls, not in it, so a rebuild leaves the points alone.
    fence.CreateFenceWall();
    return builder;
}
