/*
 * Checks the built-in shapes as geometry: their bounds, the winding of their triangles, their
 * normals and the sharing of their meshes. A table gives the expected size of each shape, and one
 * loop puts them all through the same checks. The last test covers the rule the shapes rely on,
 * that a mesh accepts only whole triangles over vertices it has.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/primitives.h"

using engine::Mesh;
using engine::Primitives;
using engine::PrimitiveType;
using engine::Vector3;

namespace {

// The size is the expected extent of the bounding box. A zero marks the axis along which a flat
// shape has no thickness: y for the plane, z for the quad.
struct ShapeCase {
    PrimitiveType type;
    Vector3 size;
    bool closed;  // a convex solid: every face points away from its centre
};

const ShapeCase kShapes[] = {
    {PrimitiveType::Box, {1, 1, 1}, true},     {PrimitiveType::Sphere, {1, 1, 1}, true},
    {PrimitiveType::Capsule, {1, 2, 1}, true}, {PrimitiveType::Cylinder, {1, 2, 1}, true},
    {PrimitiveType::Cone, {1, 1, 1}, true},    {PrimitiveType::Plane, {10, 0, 10}, false},
    {PrimitiveType::Quad, {1, 1, 0}, false},
};

}  // namespace

TEST(Primitives, EachShapeHasItsSizeAndEveryTriangleFacesOutward) {
    for (const ShapeCase& shape : kShapes) {
        SCOPED_TRACE(std::string(Primitives::Name(shape.type)));
        const Mesh& mesh = *Primitives::Get(shape.type);
        const Vector3 size = mesh.boundsMax() - mesh.boundsMin();
        EXPECT_NEAR(size.x, shape.size.x, 1e-3f);
        EXPECT_NEAR(size.y, shape.size.y, 1e-3f);
        EXPECT_NEAR(size.z, shape.size.z, 1e-3f);
        EXPECT_TRUE((mesh.boundsMin() + mesh.boundsMax()) * 0.5f == Vector3::zero) << "centred on its origin";
        ASSERT_FALSE(mesh.indices().empty());
        // The loop below reads three indices at a time, so a remainder would take it past the end.
        ASSERT_EQ(mesh.indices().size() % 3, 0u);
        const auto& v = mesh.vertices();
        int wrong = 0, inward = 0;
        for (std::size_t i = 0; i < mesh.indices().size(); i += 3) {
            const auto& a = v[mesh.indices()[i]];
            const auto& b = v[mesh.indices()[i + 1]];
            const auto& c = v[mesh.indices()[i + 2]];
            // The cross product points to the side from which a, b, c run in the order the mesh
            // uses. For (0,0,0), (1,0,0), (0,1,0) it is (0, 0, 1), so the normals must lean
            // towards +z. A triangle without area gives a zero vector and is counted as wrong too.
            const Vector3 face = Vector3::Cross(b.position - a.position, c.position - a.position);
            if (Vector3::Dot(face, a.normal + b.normal + c.normal) <= 0.0f) ++wrong;
            const Vector3 centroid = (a.position + b.position + c.position) / 3.0f;
            // The centroid serves as the outward direction because the shape is centred on the
            // origin. Flat shapes are left out: their triangles lie in a plane through the origin,
            // so the product is zero and would count as inward.
            if (shape.closed && Vector3::Dot(face, centroid) <= 0.0f) ++inward;
        }
        EXPECT_EQ(wrong, 0) << "triangles whose winding disagrees with their normals";
        EXPECT_EQ(inward, 0) << "triangles that face into the solid";
        for (const auto& vertex : v) EXPECT_NEAR(vertex.normal.Magnitude(), 1.0f, 1e-4f);
    }
}

TEST(Primitives, SharedMeshesAreOneAssetAndDetailMakesNewOnes) {
    EXPECT_EQ(Primitives::Get(PrimitiveType::Sphere), Primitives::Get(PrimitiveType::Sphere));
    // Create builds a separate mesh on each call, and a higher detail number gives more triangles.
    const auto coarse = Primitives::Create(PrimitiveType::Sphere, 8);
    const auto fine = Primitives::Create(PrimitiveType::Sphere, 32);
    EXPECT_NE(coarse, Primitives::Get(PrimitiveType::Sphere));
    EXPECT_LT(coarse->indices().size(), fine->indices().size());
}

TEST(Mesh, RefusesIndicesThatAreNotWholeTrianglesOfItsVertices) {
    Mesh mesh("Bad");
    ASSERT_TRUE(mesh.SetGeometry({{}, {}, {}}, {0, 1, 2}));
    const auto version = mesh.version();
    // Two indices do not fill a triangle, and in the next call index 3 is one past the last of
    // three vertices. A refusal must leave both the indices and the version as they were, so the
    // input has to be checked before anything is stored.
    EXPECT_FALSE(mesh.SetGeometry({{}, {}, {}}, {0, 1}));
    EXPECT_FALSE(mesh.SetGeometry({{}, {}, {}}, {0, 1, 3}));
    EXPECT_EQ(mesh.indices().size(), 3u) << "the old geometry stays";
    EXPECT_EQ(mesh.version(), version);
}
