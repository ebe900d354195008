/*
 * Makes triangle meshes for simple shapes by arithmetic alone. Build picks the shape and fills one
 * MeshBuilder, by turning an outline about the y axis or by laying flat discs and grids, and the
 * builder's arrays then move into a new Mesh. The helpers append to the same arrays, so each notes
 * where its own vertices begin. Winding is settled in one place from the vertex normals, so the
 * helpers must give correct normals but need not care about corner order.
 */
#include "platform/render/primitives.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace engine {

namespace {

// Collects vertices and triangles; each triangle is turned to face the way its vertex normals point.
class MeshBuilder {
public:
    std::uint32_t Add(const Vector3& p, const Vector3& n, const Vector2& uv) {
        vertices.push_back({p, n, uv, Color::white});
        return static_cast<std::uint32_t>(vertices.size() - 1);
    }

    // The cross product of two edges shows which way the corners face; if it points against the
    // summed normals, b and c are swapped. With normals of +y and a cross product of (0, -1, 0),
    // the dot product is -3, so they change places. The camera pass culls by winding, so a wrongly
    // turned triangle would vanish.
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const Vector3& pa = vertices[a].position;
        const Vector3 face = Vector3::Cross(vertices[b].position - pa, vertices[c].position - pa);
        // The cross product's length is twice the area, so this drops triangles below about 5e-8
        // square units, whose direction would be mostly rounding error.
        if (face.SqrMagnitude() < 1e-14f) return;  // a sliver at a pole or apex
        const Vector3 n = vertices[a].normal + vertices[b].normal + vertices[c].normal;
        if (Vector3::Dot(face, n) < 0.0f) std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    }

    // Quads between rows of `columns + 1` vertices starting at `first`.
    void Grid(std::uint32_t first, int rows, int columns) {
        // With 24 columns the stride is 25, so the first cell makes triangles 0, 1, 26 and 0, 26,
        // 25, which share the diagonal from 0 to 26.
        const auto stride = static_cast<std::uint32_t>(columns + 1);
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                const std::uint32_t i = first + static_cast<std::uint32_t>(r) * stride + static_cast<std::uint32_t>(c);
                Triangle(i, i + 1, i + stride + 1);
                Triangle(i, i + stride + 1, i + stride);
            }
        }
    }

    std::shared_ptr<Mesh> Finish(std::string_view name) {
        auto mesh = std::make_shared<Mesh>(std::string(name));
        mesh->SetGeometry(std::move(vertices), std::move(indices));
        return mesh;
    }

    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
};

// A point of a shape's outline in the x-y half plane (x is the distance from the y axis), with its normal.
struct ProfilePoint {
    float radius;
    float y;
    float normalRadius;
    float normalY;
};

// Turns an outline about the y axis.
void Lathe(MeshBuilder& b, const std::vector<ProfilePoint>& profile, int segments) {
    // The profile needs at least two points, because v divides by the number of rows. Each ring
    // ends with a second vertex at its starting position but with u = 1; without it the last
    // column would run the texture backwards from near 1 to 0.
    const auto first = static_cast<std::uint32_t>(b.vertices.size());
    const int rows = static_cast<int>(profile.size()) - 1;
    for (int k = 0; k <= rows; ++k) {
        const ProfilePoint& p = profile[static_cast<std::size_t>(k)];
        for (int s = 0; s <= segments; ++s) {
            const float theta = static_cast<float>(s) / static_cast<float>(segments) * 2.0f * ScalarMath::PI;
            const float c = std::cos(theta), sn = std::sin(theta);
            b.Add({p.radius * c, p.y, p.radius * sn},
                  Vector3{p.normalRadius * c, p.normalY, p.normalRadius * sn}.Normalized(),
                  {static_cast<float>(s) / static_cast<float>(segments),
                   1.0f - static_cast<float>(k) / static_cast<float>(rows)});
        }
    }
    b.Grid(first, rows, segments);
}

// A flat disc at height y facing up (+1) or down (-1).
void Disc(MeshBuilder& b, float radius, float y, float facing, int segments) {
    // The disc has its own vertices even where it meets a side: a shared vertex could hold only
    // one normal, and the rim would be shaded as if rounded.
    const std::uint32_t centre = b.Add({0, y, 0}, {0, facing, 0}, {0.5f, 0.5f});
    const auto first = static_cast<std::uint32_t>(b.vertices.size());
    for (int s = 0; s <= segments; ++s) {
        const float theta = static_cast<float>(s) / static_cast<float>(segments) * 2.0f * ScalarMath::PI;
        const float c = std::cos(theta), sn = std::sin(theta);
        b.Add({radius * c, y, radius * sn}, {0, facing, 0}, {0.5f + 0.5f * c, 0.5f + 0.5f * sn});
    }
    for (int s = 0; s < segments; ++s)
        b.Triangle(centre, first + static_cast<std::uint32_t>(s), first + static_cast<std::uint32_t>(s) + 1);
}

// A flat rectangle of `cells` x `cells` quads centred on `centre`, spanning `u` and `v`, facing `normal`.
void Face(MeshBuilder& b, const Vector3& centre, const Vector3& u, const Vector3& v, const Vector3& normal, int cells) {
    const auto first = static_cast<std::uint32_t>(b.vertices.size());
    for (int r = 0; r <= cells; ++r) {
        for (int c = 0; c <= cells; ++c) {
            const float fu = static_cast<float>(c) / static_cast<float>(cells);
            const float fv = static_cast<float>(r) / static_cast<float>(cells);
            b.Add(centre + u * (fu - 0.5f) + v * (fv - 0.5f), normal, {fu, fv});
        }
    }
    b.Grid(first, cells, cells);
}

// Angles are measured from the +y axis: 0 degrees is the top pole, 90 the widest point and 180 the
// bottom pole. Both ends are included, so the result has steps + 1 points.
std::vector<ProfilePoint> Arc(float centreY, float fromDegrees, float toDegrees, int steps) {
    std::vector<ProfilePoint> out;
    for (int i = 0; i <= steps; ++i) {
        const float a = (fromDegrees + (toDegrees - fromDegrees) * static_cast<float>(i) / static_cast<float>(steps)) *
                        ScalarMath::Deg2Rad;
        out.push_back({0.5f * std::sin(a), centreY + 0.5f * std::cos(a), std::sin(a), std::cos(a)});
    }
    return out;
}

// For round shapes a detail of 0 or less takes the default of 24 segments, and 1 or 2 is raised to
// 3. Box and Quad ignore it.
std::shared_ptr<Mesh> Build(PrimitiveType type, int detail) {
    MeshBuilder b;
    const std::string_view name = Primitives::Name(type);
    switch (type) {
        case PrimitiveType::Box: {
            const std::array<std::array<Vector3, 3>, 6> faces{{
                {Vector3::right, Vector3::forward, Vector3::up},
                {Vector3::left, Vector3::back, Vector3::up},
                {Vector3::up, Vector3::right, Vector3::forward},
                {Vector3::down, Vector3::right, Vector3::back},
                {Vector3::forward, Vector3::left, Vector3::up},
                {Vector3::back, Vector3::right, Vector3::up},
            }};
            // Each face brings its own four corners, 24 vertices in all, which keeps the edges
            // hard.
            for (const auto& f : faces) Face(b, f[0] * 0.5f, f[1], f[2], f[0], 1);
            break;
        }
        case PrimitiveType::Sphere: {
            const int segments = detail > 0 ? std::max(detail, 3) : 24;
            Lathe(b, Arc(0.0f, 0.0f, 180.0f, std::max(segments * 2 / 3, 2)), segments);
            break;
        }
        case PrimitiveType::Capsule: {
            const int segments = detail > 0 ? std::max(detail, 3) : 24;
            const int steps = std::max(segments / 3, 2);
            // The upper arc ends and the lower one begins at radius 0.5 with a level normal, so
            // the row of quads between them, from y = 0.5 to -0.5, becomes the straight side.
            std::vector<ProfilePoint> profile = Arc(0.5f, 0.0f, 90.0f, steps);
            const std::vector<ProfilePoint> lower = Arc(-0.5f, 90.0f, 180.0f, steps);
            profile.insert(profile.end(), lower.begin(), lower.end());
            Lathe(b, profile, segments);
            break;
        }
        case PrimitiveType::Cylinder: {
            const int segments = detail > 0 ? std::max(detail, 3) : 24;
            Lathe(b, {{0.5f, 1.0f, 1.0f, 0.0f}, {0.5f, -1.0f, 1.0f, 0.0f}}, segments);
            Disc(b, 0.5f, 1.0f, 1.0f, segments);
            Disc(b, 0.5f, -1.0f, -1.0f, segments);
            break;
        }
        case PrimitiveType::Cone: {
            const int segments = detail > 0 ? std::max(detail, 3) : 24;
            const float slant = std::sqrt(0.5f * 0.5f + 1.0f);
            const float nr = 1.0f / slant, ny = 0.5f / slant;  // the side leans in by radius over height
            // The slant is about 1.118, which gives a normal of about (0.894, 0.447). The apex is
            // a whole ring of vertices in one place, each with the normal of its own direction,
            // and Triangle drops the triangles that collapse there.
            Lathe(b, {{0.0f, 0.5f, nr, ny}, {0.5f, -0.5f, nr, ny}}, segments);
            Disc(b, 0.5f, -0.5f, -1.0f, segments);
            break;
        }
        case PrimitiveType::Plane:
            Face(b, Vector3::zero, Vector3::right * 10.0f, Vector3::forward * 10.0f, Vector3::up,
                 detail > 0 ? detail : 10);
            break;
        case PrimitiveType::Quad:
            Face(b, Vector3::zero, Vector3::right, Vector3::up, Vector3::back, 1);
            break;
    }
    return b.Finish(name);
}

}  // namespace

std::string_view Primitives::Name(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Box:
            return "Box";
        case PrimitiveType::Sphere:
            return "Sphere";
        case PrimitiveType::Capsule:
            return "Capsule";
        case PrimitiveType::Cylinder:
            return "Cylinder";
        case PrimitiveType::Cone:
            return "Cone";
        case PrimitiveType::Plane:
            return "Plane";
        case PrimitiveType::Quad:
            return "Quad";
    }
    return "Mesh";
}

const std::shared_ptr<Mesh>& Primitives::Get(PrimitiveType type) {
    // Never destroyed: the meshes stay registered objects to the very end of the process.
    static auto* shared = new std::array<std::shared_ptr<Mesh>, 7>();
    // The enum value is the index, so a new kind needs a larger array. Callers share this mesh,
    // and a change to it shows for all of them; Create gives a separate one.
    auto& slot = (*shared)[static_cast<std::size_t>(type)];
    if (!slot) slot = Build(type, 0);
    return slot;
}

std::shared_ptr<Mesh> Primitives::Create(PrimitiveType type, int detail) { return Build(type, detail); }

}  // namespace engine
