#pragma once

#include <memory>

class dtCrowd;
class dtNavMesh;
class dtNavMeshQuery;

namespace engine {

// Frees Detour objects through Detour's own allocators, so owners can hold them in a unique_ptr.
struct DetourDeleter {
    void operator()(dtNavMesh* mesh) const;
    void operator()(dtNavMeshQuery* query) const;
    void operator()(dtCrowd* crowd) const;
};

using NavMeshPtr = std::unique_ptr<dtNavMesh, DetourDeleter>;
using NavMeshQueryPtr = std::unique_ptr<dtNavMeshQuery, DetourDeleter>;
using CrowdPtr = std::unique_ptr<dtCrowd, DetourDeleter>;

}  // namespace engine
