/*
 * Keeps a Detour mesh, a query over it and a crowd, and moves path agents with them. Scan collects
 * geometry, builds or keeps the mesh, makes the query and crowd and places the living agents.
 * Update then applies requested tile rebuilds, refreshes setters, places anew the agents moved
 * from outside, steps the crowd and writes its results into the transforms. A crowdIndex_ of -1
 * means an agent has no place in the crowd. Destination lookups share a one-entry cache, which is
 * emptied whenever polygon references may have changed.
 */
#include "platform/nav/path_finder.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <string>

#include "platform/core/callback_guard.h"
#include "platform/core/debug.h"
#include "platform/nav/crowd_config.h"
#include "platform/nav/destination_setter.h"
#include "platform/nav/path_agent.h"

namespace engine {

namespace {

constexpr int kQueryNodes = 2048;
// A transform found this far from where the service left it was moved by something else: the agent is placed anew.
constexpr float kMovedElsewhereSqr = 0.01f * 0.01f;
// Slower than this the agent's facing is left alone (to whoever turns it while it stands).
constexpr float kTurnMinSpeedSqr = 0.05f * 0.05f;

// A default Detour filter includes every flag bit and excludes none, so a polygon with no flag set
// still fails it.
const dtQueryFilter& WalkableFilter() {
    static const dtQueryFilter filter;
    return filter;
}

// Detour can report success with a reference of 0 when the box reaches no polygon, so both are
// tested. `nearest` is written only on success, which RequestDestination relies on to keep its
// cache whole.
bool FindNearest(const dtNavMeshQuery& query, Vector3 point, Vector3 halfExtents, dtPolyRef& ref, Vector3& nearest) {
    const float center[3] = {point.x, point.y, point.z};
    const float extents[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
    float found[3];
    ref = 0;
    if (dtStatusFailed(query.findNearestPoly(center, extents, &WalkableFilter(), &ref, found)) || ref == 0)
        return false;
    nearest = {found[0], found[1], found[2]};
    return true;
}

template <class T>
void EraseHandle(std::vector<Handle<T>>& list, T& item) {
    const Handle<T> handle(item);
    std::erase(list, handle);
}

}  // namespace

PathFinder::PathFinder(EngineContext& context) : context_(context) {
    context_.AddPhaseHandler(FramePhase::Navigation, [this] { Update(); });
}

PathFinder::~PathFinder() {
    // The crowd refers to the mesh; it goes first.
    crowd_.reset();
    query_.reset();
    mesh_.reset();
}

bool PathFinder::Scan() {
    for (auto& handle : agents_) {
        if (PathAgent* agent = handle.Get()) {
            // The index belongs to the crowd about to be discarded; kept, it would address some
            // other slot of the next one.
            agent->crowdIndex_ = -1;
            agent->velocity_ = Vector3::zero;
        }
    }
    // Dead handles go before the crowd is made, since its capacity is taken from the length of
    // this list.
    std::erase_if(agents_, [](const Handle<PathAgent>& h) { return !h; });
    collected_.Clear();
    // Collected beside geometry_, which is still needed for the comparison below. If the guarded
    // call answers false, whatever was gathered so far is dropped.
    if (source_ && !GuardedCall(nullptr, "path-finding geometry", [&] { source_->Collect(context_, collected_); }))
        collected_.Clear();
    // Must be worked out before meshIsScanned_ is cleared and the two geometries are swapped;
    // after either step the answer would be wrong.
    const bool unchanged = mesh_ && meshIsScanned_ && settings_ == scannedSettings_ && collected_.SameAs(geometry_);
    // The crowd refers to the mesh, the mesh to the builder's tiles, which a build replaces.
    crowd_.reset();
    query_.reset();
    if (!unchanged) mesh_.reset();
    meshIsScanned_ = false;
    crowdCapacity_ = 0;
    // A reference of 0 marks the lookup cache as empty.
    lastQueriedRef_ = 0;
    rebuildPending_ = false;
    ++revision_;
    std::swap(geometry_, collected_);
    if (unchanged) {
        // A kept mesh has the same tiles, so the marks need only be zeroed; a new mesh sizes them
        // again below.
        std::fill(pendingTiles_.begin(), pendingTiles_.end(), 0);
        return MakeQueryAndCrowd();
    }

    std::string problem;
    ++meshBuilds_;
    NavMeshPtr mesh = builder_.Build(geometry_, settings_, problem);
    if (builder_.skippedShapes() > 0)
        Debug::LogWarning("Path-finding scan: left out " + std::to_string(builder_.skippedShapes()) +
                          " shapes with numbers that are not finite");
    if (!mesh) {
        Debug::LogWarning("Path-finding scan: " + problem + "; agents stand still");
        return false;
    }

    mesh_ = std::move(mesh);
    scannedSettings_ = settings_;
    pendingTiles_.assign(static_cast<std::size_t>(builder_.tileCount()), 0);
    marks_.assign(static_cast<std::size_t>(builder_.tileCount()), 0);
    return MakeQueryAndCrowd();
}

// All or nothing: on failure the mesh is dropped as well, so a finished scan never leaves a mesh
// without a query. The crowd can still be lost later, when growing it fails.
bool PathFinder::MakeQueryAndCrowd() {
    query_.reset(dtAllocNavMeshQuery());
    if (!query_ || dtStatusFailed(query_->init(mesh_.get(), kQueryNodes))) {
        Debug::LogWarning("Path-finding scan: the mesh query could not be made; agents stand still");
        query_.reset();
        mesh_.reset();
        return false;
    }
    // A setting of 10 with 25 agents gives 25. The floor of 1 matters because Place grows a full
    // crowd by doubling, and 0 would stay 0.
    const int capacity = std::max({settings_.crowdCapacity, static_cast<int>(agents_.size()), 1});
    if (!MakeCrowd(capacity)) {
        query_.reset();
        mesh_.reset();
        return false;
    }
    meshIsScanned_ = true;
    return true;
}

bool PathFinder::Rebuild(const NavBounds& bounds) {
    if (!mesh_) return false;
    builder_.MarkTiles(bounds, marks_);
    return RebuildMarked(marks_);
}

void PathFinder::RequestRebuild(const NavBounds& bounds) {
    if (!mesh_) return;
    builder_.MarkTiles(bounds, pendingTiles_);
    // Read from all the marks, not just this request's, so bounds that touch no tile leave earlier
    // requests standing.
    rebuildPending_ = std::find(pendingTiles_.begin(), pendingTiles_.end(), 1) != pendingTiles_.end();
}

bool PathFinder::RebuildMarked(std::vector<unsigned char>& marks) {
    if (std::find(marks.begin(), marks.end(), 1) == marks.end()) return false;
    meshIsScanned_ = false;  // its tiles now come from two collections
    geometry_.Clear();
    // No source counts as an empty level, and the marked tiles are rebuilt from nothing. A failed
    // collection replaces no tile.
    const bool collected =
        !source_ || GuardedCall(nullptr, "path-finding geometry", [&] { source_->Collect(context_, geometry_); });
    int replaced = 0;
    if (collected) {
        std::string problem;
        replaced = builder_.Rebuild(*mesh_, geometry_, marks, problem);
        if (!problem.empty()) Debug::LogWarning("Path-finding update: " + problem + "; those tiles stay as they were");
    }
    // Cleared on failure too: a failed rebuild is not tried again by itself, and the scratch list
    // is blank for the next Rebuild.
    std::fill(marks.begin(), marks.end(), 0);
    if (replaced == 0) return false;

    ++revision_;
    lastQueriedRef_ = 0;
    // Paths through the old tiles are gone and a shorter way may have opened: every agent plans again. One that
    // stood on a replaced tile is found on the new one by the crowd; one that stood off the mesh may be on it now.
    for (auto& handle : agents_) {
        PathAgent* agent = handle.Get();
        // The crowd is tested for each agent because Place can lose it midway, when a full crowd
        // fails to grow.
        if (!agent || !crowd_) continue;
        if (agent->crowdIndex_ < 0) {
            Place(*agent);
        } else if (agent->hasDestination_) {
            // Set before the request, which clears it only once a target is handed over; otherwise
            // Update keeps trying.
            agent->destinationPending_ = true;
            RequestDestination(*agent);
        }
    }
    return true;
}

bool PathFinder::MakeCrowd(int capacity) {
    crowd_.reset(dtAllocCrowd());
    crowdCapacity_ = 0;
    for (auto& handle : agents_)
        if (PathAgent* agent = handle.Get()) agent->crowdIndex_ = -1;
    // Detour sizes its proximity grid from this radius. An agentRadius of 0.3 gives 1.0 through
    // the floor of 0.5, and 0.8 gives 1.6.
    const float maxAgentRadius = std::max(settings_.agentRadius, 0.5f) * 2.0f;
    if (!crowd_ || !crowd_->init(capacity, maxAgentRadius, mesh_.get())) {
        Debug::LogWarning("Path-finding: a crowd of " + std::to_string(capacity) +
                          " agents could not be made; agents stand still");
        crowd_.reset();
        return false;
    }
    // Comes after init, which fills the avoidance presets with Detour's defaults.
    ConfigureCrowdAvoidance(*crowd_);
    crowdCapacity_ = capacity;
    for (auto& handle : agents_)
        if (PathAgent* agent = handle.Get()) Place(*agent);
    return true;
}

bool PathFinder::SamplePosition(Vector3 point, float maxDistance, Vector3& onMesh) const {
    if (!query_) return false;
    dtPolyRef ref;
    Vector3 nearest;
    if (!FindNearest(*query_, point, {maxDistance, settings_.agentHeight, maxDistance}, ref, nearest)) return false;
    // The search box finds polygons whose bounds reach into it; their nearest point may lie beyond it.
    const float dx = nearest.x - point.x, dz = nearest.z - point.z;
    // With maxDistance 1, a nearest point 0.9 away on both x and z fits the square box, but 1.62
    // is above 1 and it is refused.
    if (dx * dx + dz * dz > maxDistance * maxDistance) return false;
    onMesh = nearest;
    return true;
}

int PathFinder::crowdAgentCount() const {
    int count = 0;
    for (const auto& handle : agents_)
        if (const PathAgent* agent = handle.Get(); agent && agent->crowdIndex_ >= 0) ++count;
    return count;
}

void PathFinder::Join(PathAgent& agent) {
    EraseHandle(agents_, agent);
    // Listed before Place: a full crowd is remade from this list and would otherwise miss the new
    // agent.
    agents_.emplace_back(agent);
    agent.crowdIndex_ = -1;
    Place(agent);
}

void PathFinder::Leave(PathAgent& agent) {
    Unplace(agent);
    EraseHandle(agents_, agent);
}

void PathFinder::AddSetter(DestinationSetter& setter) {
    EraseHandle(setters_, setter);
    setters_.emplace_back(setter);
}

void PathFinder::RemoveSetter(DestinationSetter& setter) { EraseHandle(setters_, setter); }

void PathFinder::Place(PathAgent& agent) {
    agent.velocity_ = Vector3::zero;
    const Vector3 position = agent.transform().position();
    // Noted before any early return, so an agent without ground below is not searched for again
    // each frame, only once it moves or the mesh changes.
    agent.placedAt_ = position;
    if (!crowd_) return;
    const Vector3 extents{std::max(settings_.agentRadius * 2.0f, 1.0f), std::max(settings_.agentHeight, 1.0f),
                          std::max(settings_.agentRadius * 2.0f, 1.0f)};
    dtPolyRef ref;
    Vector3 nearest;
    if (!FindNearest(*query_, position, extents, ref, nearest)) return;
    const dtCrowdAgentParams params =
        CrowdAgentParams(agent.radius_, agent.height_, agent.maxSpeed_, agent.acceleration_, agent.avoidance_);
    const float start[3] = {nearest.x, nearest.y, nearest.z};
    const int index = crowd_->addAgent(start, &params);
    if (index < 0) {
        // Full: a crowd twice the size takes everyone, this agent too.
        MakeCrowd(crowdCapacity_ * 2);
        // MakeCrowd has already run Place for this agent; going on would overwrite its new
        // crowdIndex_ with -1.
        return;
    }
    agent.crowdIndex_ = index;
    // Height of the transform above the mesh, added back in WriteBack: a transform at y 1.0 over
    // ground at 0.2 keeps 0.8.
    agent.baseOffset_ = position.y - nearest.y;
    if (agent.hasDestination_) {
        agent.destinationPending_ = true;
        RequestDestination(agent);
    }
}

// The destination and its flags stay with the agent, so a later Place can request it again.
void PathFinder::Unplace(PathAgent& agent) {
    if (crowd_ && agent.crowdIndex_ >= 0) crowd_->removeAgent(agent.crowdIndex_);
    agent.crowdIndex_ = -1;
    agent.velocity_ = Vector3::zero;
}

void PathFinder::ApplyParameters(PathAgent& agent, bool halt) {
    if (!crowd_ || agent.crowdIndex_ < 0) return;
    const dtCrowdAgentParams params =
        CrowdAgentParams(agent.radius_, agent.height_, agent.maxSpeed_, agent.acceleration_, agent.avoidance_);
    crowd_->updateAgentParameters(agent.crowdIndex_, &params);
    // Detour holds the actual, the avoidance-adjusted and the desired velocity apart; all three
    // are zeroed so that none carries the old motion on.
    if (halt) {
        dtCrowdAgent* moving = crowd_->getEditableAgent(agent.crowdIndex_);
        dtVset(moving->vel, 0.0f, 0.0f, 0.0f);
        dtVset(moving->nvel, 0.0f, 0.0f, 0.0f);
        dtVset(moving->dvel, 0.0f, 0.0f, 0.0f);
        agent.velocity_ = Vector3::zero;
    }
}

void PathFinder::RequestDestination(PathAgent& agent) {
    if (!crowd_ || agent.crowdIndex_ < 0 || !agent.hasDestination_) return;
    const Vector3 extents{std::max(settings_.agentRadius * 4.0f, 2.0f), std::max(settings_.agentHeight * 2.0f, 2.0f),
                          std::max(settings_.agentRadius * 4.0f, 2.0f)};
    // Ten agents chasing exactly the same point cost one mesh search; the other nine reuse its
    // result.
    if (lastQueriedRef_ == 0 || !agent.destination_.ExactlyEquals(lastQueried_)) {
        dtPolyRef ref;
        // Far from any walkable point: tried again each frame until the destination changes or comes near one.
        if (!FindNearest(*query_, agent.destination_, extents, ref, lastQueriedNearest_)) return;
        // Stored only after a hit. A miss leaves the earlier point, reference and nearest position
        // matching one another.
        lastQueried_ = agent.destination_;
        lastQueriedRef_ = ref;
    }
    const float target[3] = {lastQueriedNearest_.x, lastQueriedNearest_.y, lastQueriedNearest_.z};
    crowd_->requestMoveTarget(agent.crowdIndex_, static_cast<dtPolyRef>(lastQueriedRef_), target);
    agent.destinationPending_ = false;
}

void PathFinder::ClearDestination(PathAgent& agent) {
    if (crowd_ && agent.crowdIndex_ >= 0) crowd_->resetMoveTarget(agent.crowdIndex_);
}

void PathFinder::Update() {
    if (rebuildPending_) {
        rebuildPending_ = false;
        if (mesh_) RebuildMarked(pendingTiles_);
    }
    bool dead = false;
    for (const auto& handle : setters_) {
        if (DestinationSetter* setter = handle.Get())
            setter->Refresh();
        else
            dead = true;
    }
    // Erased after the loop, as removing entries inside it would invalidate the iteration.
    if (dead) std::erase_if(setters_, [](const Handle<DestinationSetter>& h) { return !h; });
    // Setters are refreshed even without a crowd; the agents need one from here on.
    if (!crowd_) return;

    dead = false;
    for (const auto& handle : agents_) {
        PathAgent* agent = handle.Get();
        if (!agent) {
            dead = true;
            continue;
        }
        const Vector3 position = agent->transform().position();
        // A shift of 0.02 gives 0.0004, above the limit of 0.0001, and the agent is placed anew;
        // 0.005 gives 0.000025 and it keeps its slot and velocity.
        if ((position - agent->placedAt_).SqrMagnitude() > kMovedElsewhereSqr) {
            Unplace(*agent);
            Place(*agent);
        } else if (agent->crowdIndex_ >= 0 && agent->destinationPending_) {
            RequestDestination(*agent);
        }
    }
    if (dead) std::erase_if(agents_, [](const Handle<PathAgent>& h) { return !h; });
    if (!crowd_) return;  // a crowd that could not grow is gone

    const float deltaTime = context_.time().deltaTime();
    // While time stands still the crowd is not stepped, yet the placements and requests above have
    // been made.
    if (deltaTime <= 0.0f) return;
    crowd_->update(deltaTime, nullptr);
    for (const auto& handle : agents_) {
        PathAgent* agent = handle.Get();
        if (agent && agent->crowdIndex_ >= 0) WriteBack(*agent, deltaTime);
    }
}

void PathFinder::WriteBack(PathAgent& agent, float deltaTime) {
    const dtCrowdAgent* moved = crowd_->getAgent(agent.crowdIndex_);
    if (!moved || !moved->active) return;
    agent.velocity_ = {moved->vel[0], moved->vel[1], moved->vel[2]};
    Transform& transform = agent.transform();
    const Vector3 position{moved->npos[0], moved->npos[1] + agent.baseOffset_, moved->npos[2]};
    // An agent that did not move leaves its transform untouched. placedAt_ is set along with the
    // transform, or the next Update would take the crowd's own movement for an outside one.
    if (!position.ExactlyEquals(agent.placedAt_)) {
        transform.SetPosition(position);
        agent.placedAt_ = position;
    }
    const Vector3 heading{agent.velocity_.x, 0.0f, agent.velocity_.z};
    // Only horizontal speed counts: 0.04 squares to 0.0016, below 0.0025, and the facing stays.
    // Above it, an angularSpeed_ of 120 over a step of 0.02 turns by at most 2.4.
    if (heading.SqrMagnitude() > kTurnMinSpeedSqr && agent.angularSpeed_ > 0.0f) {
        const Quaternion facing = Quaternion::LookRotation(heading);
        transform.SetRotation(Quaternion::RotateTowards(transform.rotation(), facing, agent.angularSpeed_ * deltaTime));
    }
}

}  // namespace engine
