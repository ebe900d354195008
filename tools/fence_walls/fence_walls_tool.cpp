/*
 * Lists the walls that a level file's fences produce. RunFenceWallsTool settles the arguments, the
 * file and the parsing before it prints any wall, then hands the entries one by one to PrintWalls.
 * That function builds the fence in an engine context and reads names, positions and sizes back
 * from the built objects, so no wall geometry is worked out here. Results go to `out` and problems
 * to `err`.
 */
#include "fence_walls/fence_walls_tool.h"

#include <fstream>
#include <sstream>

#include "platform/core/engine_context.h"
#include "platform/math/format_fixed.h"
#include "platform/physics/box_collider.h"
#include "props/fence_wall.h"
#include "props/fence_wall_entry.h"

namespace {

const char* const kUsage =
    "usage: fence_walls LEVEL_FILE\n"
    "Prints the walls that the \"fenceWalls\" entries of a level file build: for each wall its name,\n"
    "the world position of its base centre, its yaw in degrees and its box size (length, height, thickness).\n";

constexpr int kDecimals = 3;

std::string Number(float v) {
    std::string text;
    engine::AppendFixed(text, v, kDecimals);
    return text;
}

std::string Vector(const engine::Vector3& v) {
    const float values[] = {v.x, v.y, v.z};
    return engine::FormatTuple("", values, 3, kDecimals);
}

// Yaw in (-180, 180].
float SignedYaw(const engine::Transform& t) {
    float yaw = t.eulerAngles().y;
    // A reading of 270 becomes -90, while 180 stays 180. Only one turn is taken off, so the range
    // holds for readings above -180 and up to 540.
    if (yaw > 180.0f) yaw -= 360.0f;
    return yaw;
}

void PrintWalls(const FenceWallEntry& entry, std::ostream& out) {
    // Each entry gets its own context, so the walls of one fence cannot be counted with those of
    // another.
    engine::EngineContext context;
    engine::GameObject& builder = BuildFenceWall(context, entry);
    engine::Transform* container = builder.transform().Find(FenceWall::kContainerName);
    // A missing container counts as zero walls, and the early return below then keeps the loop
    // from dereferencing null.
    const int walls = container ? container->childCount() : 0;
    out << "fence \"" << entry.name << "\": " << entry.points.size() << " points, " << walls
        << (walls == 1 ? " wall" : " walls") << (entry.isClose ? ", closed" : "") << "\n";
    if (walls == 0) {
        out << "  no walls: a path needs at least three points\n";
        return;
    }
    for (int i = 0; i < walls; ++i) {
        const engine::Transform& wall = container->GetChild(i);
        // A wall without a box collider is still listed, with a size of zero.
        const auto* box = wall.gameObject().GetComponent<engine::BoxCollider>();
        out << "  " << wall.name() << "  position " << Vector(wall.position()) << "  yaw " << Number(SignedYaw(wall))
            << "  size " << Vector(box ? box->size() : engine::Vector3::zero) << "\n";
    }
}

}  // namespace

int RunFenceWallsTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        out << kUsage;
        return 0;
    }
    if (args.size() != 1) {
        err << kUsage;
        return 2;
    }
    const std::string& path = args[0];
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        err << "fence_walls: cannot open '" << path << "'\n";
        return 1;
    }
    std::stringstream text;
    text << file.rdbuf();
    if (file.bad()) {
        err << "fence_walls: cannot read '" << path << "'\n";
        return 1;
    }
    std::vector<FenceWallEntry> entries;
    std::string error;
    if (!ParseFenceWallEntries(text.str(), entries, error)) {
        err << "fence_walls: " << path << ": " << error << "\n";
        return 1;
    }
    // A level without fences is a valid result, so it is reported on `out` with status 0.
    if (entries.empty()) {
        out << "no fence walls in '" << path << "'\n";
        return 0;
    }
    for (const FenceWallEntry& entry : entries) PrintWalls(entry, out);
    return 0;
}
