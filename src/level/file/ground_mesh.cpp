/*
 * Builds the ground slab's mesh in unit-box coordinates while measuring texture coordinates and
 * the rim in metres, so both come out right once the box is scaled by its size. The top is a grid
 * of 16 shared vertices; each side then adds four of its own, because its normal and colour
 * differ. Triangle fixes the winding of every face, so callers may pass corners in either turn.
 */
#include "level/file/ground_mesh.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

using engine::Color;
using engine::MeshVertex;
using engine::Vector2;
using engine::Vector3;

namespace {

// Adds a triangle turned to face the way its first vertex's normal points.
void Triangle(const std::vector<MeshVertex>& vertices, std::vector<std::uint32_t>& indices, std::uint32_t a,
              std::uint32_t b, std::uint32_t c) {
    const Vector3& pa = vertices[a].position;
    const Vector3 face = Vector3::Cross(vertices[b].position - pa, vertices[c].position - pa);
    // The cross product gives the side the triangle faces; if it points against the normal,
    // swapping two corners reverses it.
    if (Vector3::Dot(face, vertices[a].normal) < 0.0f) std::swap(b, c);
    indices.insert(indices.end(), {a, b, c});
}

}  // namespace

std::shared_ptr<engine::Mesh> GroundMesh::Build(const Vector3& size, float uvMetres, float rimWidth,
                                                const Color& rimColor, const Color& sideColor) {
    // The floor of 0.01 keeps the divisions below away from zero for flat or empty sizes.
    const Vector3 metres{std::max(size.x, 0.01f), std::max(size.y, 0.01f), std::max(size.z, 0.01f)};
    const float uvScale = 1.0f / std::max(uvMetres, 0.01f);
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    // A point of the unit box and its texture coordinates from two of its axes, measured in metres.
    const auto vertex = [&](const Vector3& p, const Vector3& normal, float u, float v, const Color& color) {
        vertices.push_back({p, normal, Vector2{u, v} * uvScale, color});
    };

    // The top: a 3 x 3 grid whose outer ring is the rim.
    const float rimX = std::clamp(rimWidth / metres.x, 0.0f, 0.25f);
    const float rimZ = std::clamp(rimWidth / metres.z, 0.0f, 0.25f);
    const std::array<float, 4> xs{-0.5f, -0.5f + rimX, 0.5f - rimX, 0.5f};
    const std::array<float, 4> zs{-0.5f, -0.5f + rimZ, 0.5f - rimZ, 0.5f};
    for (std::size_t j = 0; j < 4; ++j) {
        for (std::size_t i = 0; i < 4; ++i) {
            const bool rim = i == 0 || i == 3 || j == 0 || j == 3;
            vertex({xs[i], 0.5f, zs[j]}, Vector3::up, xs[i] * metres.x, zs[j] * metres.z,
                   rim ? rimColor : Color::white);
        }
    }
    for (std::uint32_t j = 0; j < 3; ++j) {
        for (std::uint32_t i = 0; i < 3; ++i) {
            // Vertices lie row by row, four to a row. Cell i = 1, j = 2 starts at k = 9 and has
            // the corners 9, 10, 14 and 13.
            const std::uint32_t k = j * 4 + i;
            Triangle(vertices, indices, k, k + 1, k + 5);
            Triangle(vertices, indices, k, k + 5, k + 4);
        }
    }

    // The four sides, each by its outward normal and the direction along it.
    const struct {
        Vector3 normal;
        Vector3 along;
        float length;  // metres along it
    } sides[] = {{Vector3::right, Vector3::forward, metres.z},
                 {Vector3::left, Vector3::back, metres.z},
                 {Vector3::forward, Vector3::left, metres.x},
                 {Vector3::back, Vector3::right, metres.x}};
    for (const auto& side : sides) {
        const auto first = static_cast<std::uint32_t>(vertices.size());
        // Pushes the corners as low and high at one end, then low and high at the other. The two
        // triangles below rely on this order and share the diagonal from first to first + 3.
        for (const float a : {-0.5f, 0.5f})
            for (const float y : {-0.5f, 0.5f})
                vertex(side.normal * 0.5f + side.along * a + Vector3{0.0f, y, 0.0f}, side.normal, a * side.length,
                       y * metres.y, sideColor);
        Triangle(vertices, indices, first, first + 1, first + 3);
        Triangle(vertices, indices, first, first + 3, first + 2);
    }

    auto mesh = std::make_shared<engine::Mesh>("Ground");
    mesh->SetGeometry(std::move(vertices), std::move(indices));
    return mesh;
}
