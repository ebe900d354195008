/*
 * Checks new geometry completely before taking it, then replaces vertices, indices and bounds
 * together and raises the version.
 */
#include "platform/render/mesh.h"

#include "platform/core/debug.h"

namespace engine {

bool Mesh::SetGeometry(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices) {
    if (indices.size() % 3 != 0) {
        Debug::LogError("mesh '" + name_ + "': " + std::to_string(indices.size()) +
                        " indices are not whole triangles; geometry kept");
        return false;
    }
    // Runs before either list is moved, so a refusal changes nothing. With 4 vertices, index 3
    // passes and 4 is refused.
    for (std::uint32_t i : indices) {
        if (i >= vertices.size()) {
            Debug::LogError("mesh '" + name_ + "': index " + std::to_string(i) + " is beyond its " +
                            std::to_string(vertices.size()) + " vertices; geometry kept");
            return false;
        }
    }
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    boundsMin_ = boundsMax_ = Vector3::zero;
    if (!vertices_.empty()) {
        // Starting from a real vertex keeps the origin out: x values 2 and 5 give 2..5, not 0..5.
        boundsMin_ = boundsMax_ = vertices_.front().position;
        for (const MeshVertex& v : vertices_) {
            boundsMin_ = Vector3::Min(boundsMin_, v.position);
            boundsMax_ = Vector3::Max(boundsMax_, v.position);
        }
    }
    ++version_;
    return true;
}

}  // namespace engine
