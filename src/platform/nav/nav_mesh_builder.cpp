/*
 * Turns boxes, cylinders and triangles in world space into a tiled Detour navigation mesh, and
 * later replaces single tiles of it. Build converts the shapes to triangles and solids, lays out
 * the grid in Frame, runs BuildTile for each tile and loads the results into a new mesh. MarkTiles
 * finds the tiles a changed box can affect, and Rebuild builds those again on the grid the last
 * Build left behind. The mesh reads its tiles from buffers the builder owns, so the builder must
 * outlive the use of its mesh.
 */
#include "platform/nav/nav_mesh_builder.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/math/scalar_math.h"
#include "platform/physics/physics_limits.h"

namespace engine {

namespace {

constexpr int kCylinderSides = 16;
// Six is the most vertices Detour's tile format takes per polygon.
constexpr int kMaxVertsPerPoly = 6;
// Past this many cells a scan would take seconds.
constexpr long long kMaxCells = 4096LL * 4096LL;
// Detour's polygon references hold the tile and the polygon in 22 bits; this many tiles leave 10 for polygons.
constexpr int kMaxTileBits = 12;
// A 32-bit reference has 10 bits left beside these 22 for the salt that tells old tiles from new
// ones, and Detour refuses a mesh with fewer.
constexpr int kPolyRefBits = 22;
// Polygon flag every walkable polygon carries; the default query filter includes it.
constexpr unsigned short kWalkableFlag = 1;

// Keeps the first error Recast reports, to name it in the scan's log line.
class BuildContext final : public rcContext {
public:
    BuildContext() : rcContext(true) {}
    std::string firstError;

protected:
    void doLog(const rcLogCategory category, const char* message, const int length) override {
        if (category == RC_LOG_ERROR && firstError.empty())
            firstError.assign(message, static_cast<std::size_t>(length));
    }
};

template <class T, void (*Free)(T*)>
struct RecastDeleter {
    void operator()(T* p) const { Free(p); }
};
using HeightfieldPtr = std::unique_ptr<rcHeightfield, RecastDeleter<rcHeightfield, rcFreeHeightField>>;
using CompactPtr = std::unique_ptr<rcCompactHeightfield, RecastDeleter<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContoursPtr = std::unique_ptr<rcContourSet, RecastDeleter<rcContourSet, rcFreeContourSet>>;
using PolyMeshPtr = std::unique_ptr<rcPolyMesh, RecastDeleter<rcPolyMesh, rcFreePolyMesh>>;
using DetailPtr = std::unique_ptr<rcPolyMeshDetail, RecastDeleter<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

bool IsFinite(const Quaternion& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}
bool IsFinite(const NavGeometry::Box& b) {
    return IsFinite(b.center) && IsFinite(b.halfExtents) && IsFinite(b.rotation);
}

// `value`, or `least` when it is smaller or not a number.
float AtLeast(float value, float least) { return value > least && std::isfinite(value) ? value : least; }

// A whole number of cells, clamped to [lo, hi] before it becomes an integer (NaN gives lo).
int ToCells(float cells, int lo, int hi) {
    if (!(cells > static_cast<float>(lo))) return lo;
    if (cells >= static_cast<float>(hi)) return hi;
    return static_cast<int>(cells);
}

// Narrows [t0, t1] to the t where |o + t d| <= h along one axis; false when nothing is left.
bool ClipSlab(float o, float d, float h, float& t0, float& t1) {
    // A line parallel to the slab never crosses its faces: it is inside for each t or for none,
    // and the division below would blow up.
    if (std::fabs(d) < 1e-6f) return std::fabs(o) <= h;
    float a = (-h - o) / d, b = (h - o) / d;
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    return t0 <= t1;
}

// The heights at which a vertical line is inside the solid: `o` is the line's point at height 0 and `d` the world's
// up, both in the solid's own frame.
bool VerticalExtent(Vector3 o, Vector3 d, Vector3 half, bool cylinder, float& y0, float& y1) {
    // Starts with the whole line and lets each axis cut it down. For an upright box centred at
    // height 2 with half height 0.5, o.y is -2 and d.y is 1, which leaves 1.5 to 2.5.
    float t0 = -ScalarMath::Infinity, t1 = ScalarMath::Infinity;
    if (!ClipSlab(o.y, d.y, half.y, t0, t1)) return false;
    if (!cylinder) {
        if (!ClipSlab(o.x, d.x, half.x, t0, t1) || !ClipSlab(o.z, d.z, half.z, t0, t1)) return false;
    } else {
        const float r = half.x;
        const float a = d.x * d.x + d.z * d.z;
        const float c = o.x * o.x + o.z * o.z - r * r;
        if (a < 1e-6f) {
            if (c > 0.0f) return false;
        } else {
            const float b = o.x * d.x + o.z * d.z;
            // Solves a t^2 + 2 b t + c = 0 for the two crossings of the side; the halved b drops
            // the usual factors 4 and 2. A negative value means the line passes by.
            const float disc = b * b - a * c;
            if (disc < 0.0f) return false;
            const float root = std::sqrt(disc);
            t0 = std::max(t0, (-b - root) / a);
            t1 = std::min(t1, (-b + root) / a);
            if (t0 > t1) return false;
        }
    }
    // The line runs along world y with its origin at height 0, so t is the height.
    y0 = t0;
    y1 = t1;
    return true;
}

// The world box around a solid given by its half extents along its own axes.
void SolidBounds(Vector3 center, Vector3 half, const Quaternion& rotation, Vector3& lo, Vector3& hi) {
    // Each half axis is turned on its own and its absolute reach added. That is exact for a box
    // but can be too large for a tilted cylinder, where half describes the box around it.
    const Vector3 x = Abs(rotation * Vector3{half.x, 0, 0}), y = Abs(rotation * Vector3{0, half.y, 0}),
                  z = Abs(rotation * Vector3{0, 0, half.z});
    const Vector3 reach = x + y + z;
    lo = center - reach;
    hi = center + reach;
}

// Adds a span for each column whose centre line passes through the solid, from where it enters to where it leaves.
bool FillSolid(rcContext* ctx, rcHeightfield& hf, const rcConfig& cfg, int maxSpan, Vector3 center, Vector3 half,
               const Quaternion& rotation, bool cylinder, unsigned char area, int mergeThreshold) {
    Vector3 lo, hi;
    SolidBounds(center, half, rotation, lo, hi);
    const float cs = cfg.cs, ch = cfg.ch;
    // A solid beyond the grid gives an empty range, since the first index can rise to width and
    // the last can fall to -1.
    const int x0 = ToCells(std::floor((lo.x - cfg.bmin[0]) / cs), 0, cfg.width);
    const int x1 = ToCells(std::floor((hi.x - cfg.bmin[0]) / cs), -1, cfg.width - 1);
    const int z0 = ToCells(std::floor((lo.z - cfg.bmin[2]) / cs), 0, cfg.height);
    const int z1 = ToCells(std::floor((hi.z - cfg.bmin[2]) / cs), -1, cfg.height - 1);
    // The solid's frame seen from the grid: a column's line starts at origin + x * alongX + z * alongZ.
    const Quaternion inverse = Quaternion::Inverse(rotation);
    const Vector3 up = inverse * Vector3::up;
    const Vector3 alongX = inverse * Vector3{cs, 0, 0}, alongZ = inverse * Vector3{0, 0, cs};
    const Vector3 origin = inverse * (Vector3{cfg.bmin[0] + 0.5f * cs, 0, cfg.bmin[2] + 0.5f * cs} - center);
    for (int z = z0; z <= z1; ++z) {
        const Vector3 row = origin + alongZ * static_cast<float>(z);
        for (int x = x0; x <= x1; ++x) {
            float y0, y1;
            if (!VerticalExtent(row + alongX * static_cast<float>(x), up, half, cylinder, y0, y1)) continue;
            if (y1 < cfg.bmin[1] || y0 > cfg.bmax[1]) continue;
            // Rounds outward and keeps a span at least one cell thick: with a cell height of 0.2
            // and the grid's floor at 0, a solid from 1.5 to 2.5 gives a span from 7 to 13.
            const int smin = ToCells(std::floor((y0 - cfg.bmin[1]) / ch), 0, maxSpan - 1);
            const int smax = ToCells(std::ceil((y1 - cfg.bmin[1]) / ch), smin + 1, maxSpan);
            if (!rcAddSpan(ctx, hf, x, z, static_cast<unsigned short>(smin), static_cast<unsigned short>(smax), area,
                           mergeThreshold))
                return false;
        }
    }
    return true;
}

}  // namespace

void NavMeshBuilder::Clear() {
    vertices_.clear();
    triangles_.clear();
    areas_.clear();
    solids_.clear();
    groundTriangles_ = 0;
    groundSolids_ = 0;
    skipped_ = 0;
}

int NavMeshBuilder::AddVertex(Vector3 v) {
    const int index = static_cast<int>(vertices_.size() / 3);
    vertices_.insert(vertices_.end(), {v.x, v.y, v.z});
    return index;
}

// Adds exactly one area for each triangle, which lets areas_.size() serve as the triangle count.
void NavMeshBuilder::AddTriangle(int a, int b, int c, bool walkable) {
    triangles_.insert(triangles_.end(), {a, b, c});
    areas_.push_back(walkable ? RC_WALKABLE_AREA : RC_NULL_AREA);
}

void NavMeshBuilder::AddGroundBox(const NavGeometry::Box& box) {
    if (!IsFinite(box)) return void(++skipped_);
    const Quaternion rotation = box.rotation.Normalized();
    // The face turned most upward is the one walked on.
    float up = 0.0f;
    for (int axis = 0; axis < 3; ++axis) {
        Vector3 normal = Vector3::zero;
        normal[axis] = 1.0f;
        // A box pitched by 30 degrees scores cos 30 = 0.87 on its y axis and 0.5 on z, so it is
        // walkable at a limit of 45 degrees (0.71). Pitched by 60, its z faces score the 0.87
        // instead.
        up = std::max(up, std::fabs((rotation * normal).y));
    }
    solids_.push_back({box.center, Abs(box.halfExtents), rotation, false, up >= minWalkableUp_});
}

void NavMeshBuilder::AddObstacleBox(const NavGeometry::Box& box) {
    if (!IsFinite(box)) return void(++skipped_);
    const Quaternion rotation = box.rotation.Normalized();
    const Vector3 half = Abs(box.halfExtents);
    // Corner i has its x, y, z at +half where bits 0, 1, 2 of i are set.
    int corner[8];
    for (int i = 0; i < 8; ++i) {
        const Vector3 local{(i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z};
        corner[i] = AddVertex(box.center + rotation * local);
    }
    // Each axis has two faces, one with its bit clear and one with it set; u and v are the bits of
    // the other two axes. For axis 0 and side 1 the corners are 1, 3, 7 and 5, the face at +x.
    for (int axis = 0; axis < 3; ++axis) {
        const int u = 1 << ((axis + 1) % 3), v = 1 << ((axis + 2) % 3);
        for (int side = 0; side < 2; ++side) {
            const int base = side ? (1 << axis) : 0;
            const int a = corner[base], b = corner[base | u], c = corner[base | u | v], d = corner[base | v];
            AddTriangle(a, b, c, false);
            AddTriangle(a, c, d, false);
        }
    }
    // The triangles mark the cells the surface touches, even for a wall thinner than a cell; the
    // solid fills the inside, where there could otherwise be room to stand.
    solids_.push_back({box.center, half, rotation, false, false});
}

void NavMeshBuilder::AddCylinder(const NavGeometry::Cylinder& cylinder) {
    if (!IsFinite(cylinder.center) || !IsFinite(cylinder.rotation) || !std::isfinite(cylinder.radius) ||
        !std::isfinite(cylinder.height))
        return void(++skipped_);
    const Quaternion rotation = cylinder.rotation.Normalized();
    const float r = std::fabs(cylinder.radius), h = std::fabs(cylinder.height) * 0.5f;
    if (r <= 0.0f || h <= 0.0f) return;
    // The ring circumscribes the circle, so the rasterized sides never fall short of the true surface.
    const float ring = r / std::cos(ScalarMath::PI / kCylinderSides);
    const int bottomCenter = AddVertex(cylinder.center + rotation * Vector3{0.0f, -h, 0.0f});
    const int topCenter = AddVertex(cylinder.center + rotation * Vector3{0.0f, h, 0.0f});
    const int first = static_cast<int>(vertices_.size() / 3);
    // Vertices go in pairs, bottom then top, so ring point i has its bottom at first + 2 * i and
    // its top right after.
    for (int i = 0; i < kCylinderSides; ++i) {
        const float angle = 2.0f * ScalarMath::PI * static_cast<float>(i) / kCylinderSides;
        const float x = std::cos(angle) * ring, z = std::sin(angle) * ring;
        AddVertex(cylinder.center + rotation * Vector3{x, -h, z});
        AddVertex(cylinder.center + rotation * Vector3{x, h, z});
    }
    for (int i = 0; i < kCylinderSides; ++i) {
        const int b0 = first + 2 * i, t0 = b0 + 1;
        const int b1 = first + 2 * ((i + 1) % kCylinderSides), t1 = b1 + 1;
        AddTriangle(b0, b1, t1, false);
        AddTriangle(b0, t1, t0, false);
        AddTriangle(bottomCenter, b1, b0, false);
        AddTriangle(topCenter, t0, t1, false);
    }
    solids_.push_back({cylinder.center, {r, h, r}, rotation, true, false});
}

void NavMeshBuilder::AddSurface(const NavGeometry::Triangle& triangle, bool ground) {
    if (!IsFinite(triangle.a) || !IsFinite(triangle.b) || !IsFinite(triangle.c)) return void(++skipped_);
    const Vector3 normal = Vector3::Cross(triangle.b - triangle.a, triangle.c - triangle.a);
    const float length = normal.Magnitude();
    // The length is twice the triangle's area; a sliver has no usable normal, and the division
    // below needs one.
    if (length <= 1e-12f) return;
    const bool walkable = ground && std::fabs(normal.y) / length >= minWalkableUp_;
    AddTriangle(AddVertex(triangle.a), AddVertex(triangle.b), AddVertex(triangle.c), walkable);
}

// Ground has to go in before obstacles. The two counts taken in between split both lists, and
// Frame and BuildTile treat what lies before them as ground and the rest as obstacles.
void NavMeshBuilder::Convert(const NavGeometry& geometry) {
    Clear();
    for (const auto& box : geometry.groundBoxes) AddGroundBox(box);
    for (const auto& triangle : geometry.groundTriangles) AddSurface(triangle, true);
    groundTriangles_ = static_cast<int>(areas_.size());
    groundSolids_ = static_cast<int>(solids_.size());
    for (const auto& box : geometry.obstacleBoxes) AddObstacleBox(box);
    for (const auto& cylinder : geometry.obstacleCylinders) AddCylinder(cylinder);
    for (const auto& triangle : geometry.obstacleTriangles) AddSurface(triangle, false);
}

// Derives the grid, the tile layout and the Recast settings from the converted shapes. The members
// are written only at the end, so a failure leaves config_ and settings_ as they were.
bool NavMeshBuilder::Frame(const NavSettings& settings, std::string& problem) {
    const float cs = AtLeast(settings.cellSize, 0.01f), ch = AtLeast(settings.cellHeight, 0.01f);
    const float maxSlope = std::isfinite(settings.maxSlope) ? std::clamp(settings.maxSlope, 0.0f, 89.9f) : 45.0f;

    // Horizontally the grid covers the walkable ground; vertically everything, for the clearance above it.
    float bmin[3] = {ScalarMath::Infinity, ScalarMath::Infinity, ScalarMath::Infinity};
    float bmax[3] = {-ScalarMath::Infinity, -ScalarMath::Infinity, -ScalarMath::Infinity};
    bool anyWalkable = false;
    auto grow = [&](const float* p, bool footprint) {
        // With a footprint this visits x, y and z; without one it starts at y and the step of 3
        // ends the loop.
        for (int i = footprint ? 0 : 1; i < 3; i += footprint ? 1 : 3) {
            bmin[i] = std::min(bmin[i], p[i]);
            bmax[i] = std::max(bmax[i], p[i]);
        }
    };
    for (int t = 0; t < groundTriangles_; ++t) {
        if (areas_[t] != RC_WALKABLE_AREA) continue;
        anyWalkable = true;
        for (int k = 0; k < 3; ++k) grow(&vertices_[3 * triangles_[3 * t + k]], true);
    }
    for (std::size_t i = 0; i < vertices_.size(); i += 3) grow(&vertices_[i], false);
    for (std::size_t i = 0; i < solids_.size(); ++i) {
        const Solid& s = solids_[i];
        const bool walkable = static_cast<int>(i) < groundSolids_ && s.walkableTop;
        anyWalkable = anyWalkable || walkable;
        Vector3 lo, hi;
        SolidBounds(s.center, s.halfExtents, s.rotation, lo, hi);
        const float l[3] = {lo.x, lo.y, lo.z}, h[3] = {hi.x, hi.y, hi.z};
        grow(l, walkable);
        grow(h, walkable);
    }
    if (!anyWalkable) {
        problem = "nothing walkable";
        return false;
    }
    // Caps the height at what a span can store; geometry above is cut off. The extra cell gives
    // perfectly flat ground, whose lowest and highest points coincide, a grid one cell high.
    bmax[1] = std::min(bmax[1], bmin[1] + ch * static_cast<float>(RC_SPAN_MAX_HEIGHT - 1));
    bmax[1] += ch;

    rcConfig cfg{};
    cfg.cs = cs;
    cfg.ch = ch;
    cfg.walkableSlopeAngle = maxSlope;
    // Rounding favours caution. With cells 0.2 high and 0.3 wide, an agent 1.9 tall needs 10 cells
    // (9.5 rounded up), a climb of 0.5 allows 2 (2.5 rounded down) and a radius of 0.5 keeps 2
    // away (1.67 rounded up).
    cfg.walkableHeight = ToCells(std::ceil(settings.agentHeight / ch), 3, RC_SPAN_MAX_HEIGHT);
    cfg.walkableClimb = ToCells(std::floor(settings.maxClimb / ch), 0, RC_SPAN_MAX_HEIGHT);
    cfg.walkableRadius = ToCells(std::ceil(settings.agentRadius / cs), 0, 250);
    // World units turned into cells: 48 for a cell size of 0.25. The two areas below count cells,
    // so 64 of that size cover 4 square units and 400 cover 25.
    cfg.maxEdgeLen = static_cast<int>(12.0f / cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = kMaxVertsPerPoly;
    cfg.detailSampleDist = cs * 6.0f;
    cfg.detailSampleMaxError = ch;
    // Erosion reads the agent radius beyond a tile's edge, contours and regions a few cells more.
    cfg.borderSize = cfg.walkableRadius + 3;
    rcVcopy(cfg.bmin, bmin);
    rcVcopy(cfg.bmax, bmax);
    // Counted in double before rcCalcGridSize turns the size into int, which a huge level would
    // overflow. The limit allows about 1024 by 1024 units at a cell size of 0.25.
    const double columns = (static_cast<double>(bmax[0]) - bmin[0]) / cs + 1.0;
    const double rows = (static_cast<double>(bmax[2]) - bmin[2]) / cs + 1.0;
    if (columns * rows > static_cast<double>(kMaxCells)) {
        char text[160];
        std::snprintf(text, sizeof text, "the walkable area is too large for cell size %.2f (%.0f x %.0f cells)", cs,
                      columns, rows);
        problem = text;
        return false;
    }
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    // Tiles as set, larger where there would be more than the polygon references can tell apart.
    int cells = std::clamp(settings.tileCells, 8, std::max({cfg.width, cfg.height, 8}));
    auto across = [&](int size) { return (std::max(cfg.width, 1) + size - 1) / size; };
    // Doubling the tile size cuts the number of tiles to about a quarter: 4096 by 4096 cells in
    // tiles of 32 would make 16384, in tiles of 64 just the 4096 allowed.
    auto down = [&](int size) { return (std::max(cfg.height, 1) + size - 1) / size; };
    while (static_cast<long long>(across(cells)) * down(cells) > (1LL << kMaxTileBits)) cells *= 2;
    cfg.tileSize = cells;
    config_ = cfg;
    maxSpan_ = ToCells(std::ceil((cfg.bmax[1] - cfg.bmin[1]) / ch), 1, RC_SPAN_MAX_HEIGHT);
    tileCells_ = cells;
    tilesX_ = across(cells);
    tilesZ_ = down(cells);
    // Bits needed to number the tiles: 441 tiles take 9, which leaves 13 bits, or 8192 polygons,
    // for a tile.
    int tileBits = 0;
    while ((1 << tileBits) < tilesX_ * tilesZ_) ++tileBits;
    maxTilePolygons_ = 1 << (kPolyRefBits - tileBits);
    settings_ = settings;
    return true;
}

// Runs the Recast steps for one tile and packs the result for Detour. True with an empty `out`
// means that nothing in the tile can be walked on, which is no error; false means that a step
// failed, with the reason in `problem`.
bool NavMeshBuilder::BuildTile(int x, int z, std::vector<unsigned char>& out, int& polygons, std::string& problem) {
    out.clear();
    polygons = 0;
    rcConfig cfg = config_;
    const float cs = cfg.cs, ch = cfg.ch;
    const float tileSpan = static_cast<float>(tileCells_) * cs, border = static_cast<float>(cfg.borderSize) * cs;
    // The tile is built with a border on all sides, so that it sees its neighbours' walls: 48
    // cells and a border of 5 make a grid of 58.
    cfg.width = cfg.height = tileCells_ + 2 * cfg.borderSize;
    cfg.bmin[0] = config_.bmin[0] + static_cast<float>(x) * tileSpan - border;
    cfg.bmin[2] = config_.bmin[2] + static_cast<float>(z) * tileSpan - border;
    cfg.bmax[0] = config_.bmin[0] + static_cast<float>(x + 1) * tileSpan + border;
    cfg.bmax[2] = config_.bmin[2] + static_cast<float>(z + 1) * tileSpan + border;

    // Everything Recast and Detour allocate here comes from the arena, which is emptied when the tile is out.
    NavBuildArena::Scope scope(arena_);
    // Declared after the scope and before the Recast objects, because destruction runs backwards:
    // the objects are freed into the arena first, then it is emptied, and last the scope closes.
    // An arena emptied earlier might no longer know these pointers as its own.
    struct Release {
        NavBuildArena& arena;
        ~Release() { arena.Reset(); }
    } release{arena_};
    BuildContext ctx;
    auto fail = [&](const char* step) {
        problem = std::string(step) + " failed";
        if (!ctx.firstError.empty()) problem += ": " + ctx.firstError;
        return false;
    };

    HeightfieldPtr solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return fail("making the height field");
    const int vertexCount = static_cast<int>(vertices_.size() / 3);
    const int triangleCount = static_cast<int>(areas_.size());
    auto fill = [&](int from, int to, int mergeThreshold) {
        for (int i = from; i < to; ++i) {
            const Solid& s = solids_[i];
            if (!FillSolid(&ctx, *solid, cfg, maxSpan_, s.center, s.halfExtents, s.rotation, s.cylinder,
                           s.walkableTop ? RC_WALKABLE_AREA : RC_NULL_AREA, mergeThreshold))
                return false;
        }
        return true;
    };
    // Ground merges with steps up to the climb height; obstacles never turn walkable by merging.
    if (!rcRasterizeTriangles(&ctx, vertices_.data(), vertexCount, triangles_.data(), areas_.data(), groundTriangles_,
                              *solid, cfg.walkableClimb) ||
        !fill(0, groundSolids_, cfg.walkableClimb) ||
        !rcRasterizeTriangles(&ctx, vertices_.data(), vertexCount, triangles_.data() + 3 * groundTriangles_,
                              areas_.data() + groundTriangles_, triangleCount - groundTriangles_, *solid, 0) ||
        !fill(groundSolids_, static_cast<int>(solids_.size()), 0))
        return fail("rasterizing the level");
    // Both passes only take walkability away, from spans beside a drop higher than the climb and
    // from spans without headroom. They edit the solid field, so they come before it is compacted.
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    CompactPtr compact(rcAllocCompactHeightfield());
    if (!compact || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact))
        return fail("compacting the height field");
    solid.reset();
    if (compact->spanCount == 0) return true;
    // Shrinks the walkable area by the agent's radius, so that a path for the agent's centre keeps
    // its body off the walls.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *compact)) return fail("keeping clear of the walls");
    if (!rcBuildDistanceField(&ctx, *compact)) return fail("the distance field");
    // The border cells are put in regions of their own that give no contours, so polygons end at
    // the tile's edge and meet those of the next tile.
    if (!rcBuildRegions(&ctx, *compact, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
        return fail("the regions");

    ContoursPtr contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
        return fail("the contours");
    if (contours->nconts == 0) return true;
    PolyMeshPtr polys(rcAllocPolyMesh());
    if (!polys || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys)) return fail("the polygons");
    if (polys->npolys == 0) return true;
    if (polys->npolys > maxTilePolygons_) {
        problem = "a tile has more than " + std::to_string(maxTilePolygons_) + " polygons";
        return false;
    }
    DetailPtr detail(rcAllocPolyMeshDetail());
    if (!detail ||
        !rcBuildPolyMeshDetail(&ctx, *polys, *compact, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
        return fail("the surface heights");
    // A query filter passes only polygons that share a flag with it, so 0 closes a polygon.
    for (int i = 0; i < polys->npolys; ++i) polys->flags[i] = polys->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;

    dtNavMeshCreateParams params{};
    params.verts = polys->verts;
    params.vertCount = polys->nverts;
    params.polys = polys->polys;
    params.polyAreas = polys->areas;
    params.polyFlags = polys->flags;
    params.polyCount = polys->npolys;
    params.nvp = polys->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    params.walkableHeight = settings_.agentHeight;
    params.walkableRadius = settings_.agentRadius;
    params.walkableClimb = settings_.maxClimb;
    params.tileX = x;
    params.tileY = z;
    params.tileLayer = 0;
    // rcBuildContours has already taken the border off these bounds; those in cfg still include
    // it.
    rcVcopy(params.bmin, polys->bmin);
    rcVcopy(params.bmax, polys->bmax);
    params.cs = cs;
    params.ch = ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) return fail("packing the mesh");
    // The packed tile lies in the arena and is lost when that is emptied, so the bytes are copied
    // to a buffer that lasts.
    out.assign(data, data + dataSize);
    polygons = polys->npolys;
    return true;
}

NavMeshPtr NavMeshBuilder::Build(const NavGeometry& geometry, const NavSettings& settings, std::string& problem) {
    problem.clear();
    // A mesh from an earlier Build reads these buffers, so it must be out of use by now.
    tileData_.clear();
    tilePolygons_.clear();
    polygonCount_ = 0;
    tilesX_ = tilesZ_ = 0;
    const float maxSlope = std::isfinite(settings.maxSlope) ? std::clamp(settings.maxSlope, 0.0f, 89.9f) : 45.0f;
    // Set before Convert, which compares each ground surface with it; 45 degrees gives 0.71.
    // Rebuild goes on using this value.
    minWalkableUp_ = std::cos(maxSlope * ScalarMath::Deg2Rad);
    Convert(geometry);
    if (!Frame(settings, problem)) {
        tilesX_ = tilesZ_ = 0;
        return nullptr;
    }

    dtNavMeshParams meshParams{};
    rcVcopy(meshParams.orig, config_.bmin);
    meshParams.tileWidth = meshParams.tileHeight = static_cast<float>(tileCells_) * config_.cs;
    meshParams.maxTiles = tileCount();
    meshParams.maxPolys = maxTilePolygons_;
    NavMeshPtr mesh(dtAllocNavMesh());
    if (!mesh || dtStatusFailed(mesh->init(&meshParams))) {
        problem = "making the mesh failed";
        tilesX_ = tilesZ_ = 0;
        return nullptr;
    }
    tileData_.resize(static_cast<std::size_t>(tileCount()));
    tilePolygons_.assign(static_cast<std::size_t>(tileCount()), 0);
    // Drops the mesh before the buffers it may refer to.
    auto fail = [&] {
        if (problem.empty()) problem = "loading the mesh failed";
        mesh.reset();
        tileData_.clear();
        tilePolygons_.clear();
        tilesX_ = tilesZ_ = 0;
        return nullptr;
    };
    std::size_t largest = 0;
    for (int z = 0; z < tilesZ_; ++z) {
        for (int x = 0; x < tilesX_; ++x) {
            const std::size_t i = static_cast<std::size_t>(z * tilesX_ + x);
            if (!BuildTile(x, z, tileData_[i], tilePolygons_[i], problem)) return fail();
            largest = std::max(largest, tileData_[i].size());
            polygonCount_ += tilePolygons_[i];
        }
    }
    // Every buffer gets room for half as much again as the largest tile, so that the rebuilds, which hand
    // buffers from tile to tile, never have to grow one. The mesh refers to them only from here on.
    const std::size_t room = largest + largest / 2;
    staging_.reserve(room);
    for (std::size_t i = 0; i < tileData_.size(); ++i) {
        std::vector<unsigned char>& data = tileData_[i];
        data.reserve(room);
        // With flags 0 Detour works on the buffer in place and does not free it, so the buffer
        // must not move while the tile is loaded.
        if (!data.empty() && dtStatusFailed(mesh->addTile(data.data(), static_cast<int>(data.size()), 0, 0, nullptr)))
            return fail();
    }
    if (polygonCount_ == 0) {
        problem = "nothing walkable";
        return fail();
    }
    return mesh;
}

// Adds to the marks already there, so several changes can be gathered before one Rebuild; an empty
// box marks nothing.
void NavMeshBuilder::MarkTiles(const NavBounds& bounds, std::vector<unsigned char>& marks) const {
    if (tileCount() == 0 || bounds.empty()) return;
    marks.resize(static_cast<std::size_t>(tileCount()), 0);
    const float tileSpan = static_cast<float>(tileCells_) * config_.cs;
    const float border = static_cast<float>(config_.borderSize) * config_.cs;
    // A tile reads its own cells and its border's.
    auto first = [&](float lo, float origin, int count) {
        // With tiles 12 wide and a border of 1.25, a change from 12.5 to 13 lies in tile 1 but
        // also marks tile 0: (12.5 - 1.25) / 12 rounds down to 0.
        return ToCells(std::floor((lo - border - origin) / tileSpan), 0, count);
    };
    auto last = [&](float hi, float origin, int count) {
        return ToCells(std::floor((hi + border - origin) / tileSpan), -1, count - 1);
    };
    const int x0 = first(bounds.min.x, config_.bmin[0], tilesX_), x1 = last(bounds.max.x, config_.bmin[0], tilesX_);
    const int z0 = first(bounds.min.z, config_.bmin[2], tilesZ_), z1 = last(bounds.max.z, config_.bmin[2], tilesZ_);
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x) marks[static_cast<std::size_t>(z * tilesX_ + x)] = 1;
}

// Replaces the marked tiles in the mesh the last Build made and returns how many were swapped.
// `geometry` must be the whole level, not just the change, since a tile is built from nothing
// else. The grid is not framed again, so it does not grow for new ground.
int NavMeshBuilder::Rebuild(dtNavMesh& mesh, const NavGeometry& geometry, const std::vector<unsigned char>& marks,
                            std::string& problem) {
    problem.clear();
    if (tileCount() == 0) return 0;
    Convert(geometry);
    int replaced = 0;
    const std::size_t count = std::min(marks.size(), static_cast<std::size_t>(tileCount()));
    for (std::size_t i = 0; i < count; ++i) {
        if (!marks[i]) continue;
        // Undoes z * tilesX_ + x: with 21 tiles to a row, 50 is x 8, z 2.
        const int x = static_cast<int>(i) % tilesX_, z = static_cast<int>(i) / tilesX_;
        int polygons = 0;
        // Built into staging_ because the mesh still reads the old buffer. On failure the old tile
        // stays and the loop goes on; `problem` keeps the last reason.
        if (!BuildTile(x, z, staging_, polygons, problem)) continue;
        // The old tile must leave the mesh before its buffer is swapped out for reuse. Removal
        // also makes polygon references into it invalid.
        if (const dtTileRef old = mesh.getTileRefAt(x, z, 0)) mesh.removeTile(old, nullptr, nullptr);
        // The old tile's buffer is kept for the next rebuild.
        std::swap(staging_, tileData_[i]);
        polygonCount_ += polygons - tilePolygons_[i];
        tilePolygons_[i] = polygons;
        ++replaced;
        std::vector<unsigned char>& data = tileData_[i];
        // An empty tile adds nothing and leaves a gap in the mesh. When loading fails the gap
        // stays too, so the tile's polygons are taken off the count again.
        if (!data.empty() && dtStatusFailed(mesh.addTile(data.data(), static_cast<int>(data.size()), 0, 0, nullptr))) {
            problem = "loading a tile failed";
            polygonCount_ -= polygons;
            tilePolygons_[i] = 0;
        }
    }
    return replaced;
}

}  // namespace engine
