#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/engine_context.h"
#include "platform/core/handle.h"
#include "platform/nav/detour_deleter.h"
#include "platform/nav/nav_bounds.h"
#include "platform/nav/nav_geometry.h"
#include "platform/nav/nav_geometry_source.h"
#include "platform/nav/nav_mesh_builder.h"
#include "platform/nav/nav_settings.h"

namespace engine {

class DestinationSetter;
class PathAgent;

// The path-finding service of one context: the navigation mesh built by Scan from the level's geometry, and the
// crowd that moves the path agents on it. The mesh is made of tiles; when part of the level changes (a wall
// breaks), the tiles around it are rebuilt from the current geometry. Each frame, in the navigation phase (right
// after the behaviours' frame steps), it rebuilds the tiles asked for since the last one, refreshes the
// destination setters, moves the agents in scaled time and writes their transforms.
// Main thread only; no allocation per frame once the agents are in.
class PathFinder final : public EngineService {
public:
    explicit PathFinder(EngineContext& context);
    ~PathFinder() override;

    const NavSettings& settings() const { return settings_; }
    // Used from the next Scan on.
    void SetSettings(const NavSettings& settings) { settings_ = settings; }

    // Where Scan takes the level from. Without a source nothing is walkable.
    void SetGeometrySource(std::unique_ptr<NavGeometrySource> source) { source_ = std::move(source); }
    template <class T, class... Args>
    T& UseGeometrySource(Args&&... args) {
        auto source = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *source;
        source_ = std::move(source);
        return ref;
    }
    NavGeometrySource* geometrySource() const { return source_.get(); }

    // Builds the navigation mesh from the source's geometry now, replacing the one before; the agents join the
    // new mesh at once and plan again toward their destinations. With nothing walkable (or a failed build) one
    // line is logged, there is no mesh and the agents stand still. Answers whether there is a mesh. When the
    // geometry and settings are exactly those the current mesh was scanned from, with no tile rebuilt since, the
    // mesh is kept (a second scan of an unchanged level costs only the collecting); all else is as above.
    bool Scan();
    bool hasMesh() const { return mesh_ != nullptr; }
    // How many scans built a mesh (the others found the level as it was scanned).
    int meshBuilds() const { return meshBuilds_; }
    int polygonCount() const { return mesh_ ? builder_.polygonCount() : 0; }
    // Tiles of the current mesh (0 without one).
    int tileCount() const { return mesh_ ? builder_.tileCount() : 0; }

    // Rebuilds now, from the source's current geometry, the tiles that read anything inside `bounds` (a part of
    // the level that changed), within the extent of the last Scan; agents re-plan toward their destinations.
    // Answers whether any tile was replaced. A tile whose build fails keeps its layout, with one line logged.
    bool Rebuild(const NavBounds& bounds);
    // The same, in the next navigation phase (this frame's when asked before it): the tiles asked for by
    // every request until then are rebuilt once, together. A Scan drops the requests.
    void RequestRebuild(const NavBounds& bounds);
    bool rebuildPending() const { return rebuildPending_; }
    // Counts the changes of the mesh (each Scan, each rebuild that replaced tiles): whoever holds paths or
    // references into the mesh plans again when it moved on.
    std::uint64_t revision() const { return revision_; }
    const NavMeshBuilder& builder() const { return builder_; }

    // The walkable point nearest to `point`, if one lies within `maxDistance` horizontally and the agent height
    // vertically.
    bool SamplePosition(Vector3 point, float maxDistance, Vector3& onMesh) const;

    // Enabled agents, and those of them standing on the current mesh.
    std::size_t agentCount() const { return agents_.size(); }
    int crowdAgentCount() const;

    // The current mesh, for tools and benchmarks; null without one.
    dtNavMesh* navMesh() const { return mesh_.get(); }

private:
    friend class PathAgent;
    friend class DestinationSetter;

    void Join(PathAgent& agent);
    void Leave(PathAgent& agent);
    void AddSetter(DestinationSetter& setter);
    void RemoveSetter(DestinationSetter& setter);
    // Sends the agent's parameters to the crowd; `halt` also drops its speed to 0 this instant.
    void ApplyParameters(PathAgent& agent, bool halt);
    void RequestDestination(PathAgent& agent);
    void ClearDestination(PathAgent& agent);

    // Into the crowd at its transform, when there is walkable ground below it.
    void Place(PathAgent& agent);
    void Unplace(PathAgent& agent);
    bool MakeCrowd(int capacity);
    // The query and the crowd over the current mesh; without them there is no mesh (one line logged).
    bool MakeQueryAndCrowd();
    // Rebuilds the marked tiles and clears the marks.
    bool RebuildMarked(std::vector<unsigned char>& marks);
    void Update();
    void WriteBack(PathAgent& agent, float deltaTime);

    EngineContext& context_;
    NavSettings settings_;
    std::unique_ptr<NavGeometrySource> source_;
    // Owns the tiles' data: declared before the mesh, so it outlives it.
    NavMeshBuilder builder_;
    NavGeometry geometry_;
    NavGeometry collected_;  // a scan's geometry, compared with the last one's before it replaces it
    NavSettings scannedSettings_;
    int meshBuilds_ = 0;
    bool meshIsScanned_ = false;  // the mesh is the last scan's, no tile rebuilt since
    NavMeshPtr mesh_;
    NavMeshQueryPtr query_;
    CrowdPtr crowd_;
    int crowdCapacity_ = 0;
    std::uint64_t revision_ = 0;
    // Tiles to rebuild: those asked for by RequestRebuild, and a scratch list for Rebuild; one mark per tile.
    std::vector<unsigned char> pendingTiles_;
    std::vector<unsigned char> marks_;
    bool rebuildPending_ = false;
    // In the order they joined, which is the order they are moved in.
    std::vector<Handle<PathAgent>> agents_;
    std::vector<Handle<DestinationSetter>> setters_;
    // The last destination looked up on the mesh: agents chasing one target ask for the same point in a frame.
    Vector3 lastQueried_;
    std::uint64_t lastQueriedRef_ = 0;
    Vector3 lastQueriedNearest_;
};

}  // namespace engine
