#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace engine {

// One corner of a mesh, as the shaders read it.
struct MeshVertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
    Color color = Color::white;
};

// Triangles (three indices each) over a list of vertices: a shared asset that any number of renderers draw.
// A triangle faces the side from which its corners run clockwise on screen, which is the side its
// Cross(b - a, c - a) points to. The renderer uploads the geometry on first use and after each change.
class Mesh final : public Object {
public:
    explicit Mesh(std::string name = {}) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    const std::vector<MeshVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    // Replaces the geometry. Indices that are not whole triangles of existing vertices are refused with a
    // log line, and the mesh keeps what it had.
    bool SetGeometry(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices);

    // The box around all vertices in the mesh's own space.
    Vector3 boundsMin() const { return boundsMin_; }
    Vector3 boundsMax() const { return boundsMax_; }
    // Grows with each change of the geometry.
    std::uint32_t version() const { return version_; }

private:
    std::string name_;
    std::vector<MeshVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    Vector3 boundsMin_;
    Vector3 boundsMax_;
    std::uint32_t version_ = 0;
};

}  // namespace engine
