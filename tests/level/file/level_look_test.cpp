#include "level/file/level_look.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "level/file/ground_mesh.h"
#include "platform/core/engine_context.h"
#include "platform/render/mesh_renderer.h"
#include "support/test_world.h"

namespace {

using engine::Color;
using engine::Vector3;

// The ground's slab: the pattern keeps its size in metres whatever the box's, the rim darkens toward the edge
// only, and every face looks out of the box (the sides are seen from outside, the top from above).
TEST(GroundMesh, TilesByTheMetreDarkensItsRimAndFacesOutward) {
    const Vector3 size{14.0f, 1.0f, 42.0f};
    const Color rim{0.7f, 0.7f, 0.7f, 1.0f}, side{0.5f, 0.5f, 0.5f, 1.0f};
    const auto mesh = GroundMesh::Build(size, 4.0f, 1.0f, rim, side);
    ASSERT_FALSE(mesh->indices().empty());
    float uMin = 1e9f, uMax = -1e9f, vMin = 1e9f, vMax = -1e9f;
    for (const engine::MeshVertex& v : mesh->vertices()) {
        EXPECT_LE(std::fabs(v.position.x), 0.5f + 1e-6f);
        EXPECT_LE(std::fabs(v.position.z), 0.5f + 1e-6f);
        if (v.normal.y < 0.5f) {
            EXPECT_TRUE(v.color.ExactlyEquals(side)) << "sides are the side shade";
            continue;
        }
        uMin = std::fmin(uMin, v.uv.x), uMax = std::fmax(uMax, v.uv.x);
        vMin = std::fmin(vMin, v.uv.y), vMax = std::fmax(vMax, v.uv.y);
        const bool onEdge =
            std::fabs(std::fabs(v.position.x) - 0.5f) < 1e-6f || std::fabs(std::fabs(v.position.z) - 0.5f) < 1e-6f;
        EXPECT_TRUE(v.color.ExactlyEquals(onEdge ? rim : Color::white))
            << "top vertex at " << v.position.x << ", " << v.position.z;
        if (!onEdge) {
            // The inner corners stand one rim width (in metres) in from the edges.
            EXPECT_NEAR((0.5f - std::fabs(v.position.x)) * size.x, 1.0f, 1e-4f);
            EXPECT_NEAR((0.5f - std::fabs(v.position.z)) * size.z, 1.0f, 1e-4f);
        }
    }
    EXPECT_NEAR(uMax - uMin, size.x / 4.0f, 1e-4f);
    EXPECT_NEAR(vMax - vMin, size.z / 4.0f, 1e-4f);
    const auto& vs = mesh->vertices();
    const auto& is = mesh->indices();
    for (std::size_t i = 0; i < is.size(); i += 3) {
        const Vector3 a = vs[is[i]].position, b = vs[is[i + 1]].position, c = vs[is[i + 2]].position;
        const Vector3 face = Vector3::Cross(b - a, c - a);
        EXPECT_GT(Vector3::Dot(face, vs[is[i]].normal), 0.0f) << "triangle " << i / 3;
        EXPECT_GT(Vector3::Dot(face, (a + b + c) / 3.0f), 0.0f) << "triangle " << i / 3 << " faces out of the box";
    }
}

// A narrow box keeps a rim on both sides and a flat middle between them.
TEST(GroundMesh, ARimWiderThanTheBoxLeavesItsMiddleInside) {
    const auto mesh = GroundMesh::Build({1.0f, 1.0f, 10.0f}, 4.0f, 3.0f, Color::black, Color::black);
    for (const engine::MeshVertex& v : mesh->vertices()) EXPECT_LE(std::fabs(v.position.x), 0.5f + 1e-6f);
    bool middle = false;
    for (const engine::MeshVertex& v : mesh->vertices())
        middle = middle || (v.normal.y > 0.5f && v.color.ExactlyEquals(Color::white) && std::fabs(v.position.x) < 0.5f);
    EXPECT_TRUE(middle);
}

// A fence is posts and rails: the posts keep their size however long the wall is, the rails run its length.
TEST(LevelLook, FencePostsKeepTheirSizeAndRailsRunTheWallsLength) {
    testing_support::TestWorld world;
    const auto material = LevelLook::Plain("Fence", LevelLook::kFence);
    for (const float length : {1.5f, 3.5f, 12.0f}) {
        engine::GameObject& wall = world.Create("Wall");
        const Vector3 size{length, 0.9f, 0.25f};
        LevelLook::AddFenceMesh(wall, size, {0.0f, size.y * 0.5f, 0.0f}, material);
        engine::Transform* look = wall.transform().Find("Mesh");
        ASSERT_NE(look, nullptr);
        EXPECT_EQ(look->localScale(), size);
        for (const char* name : {"PostStart", "PostEnd", "RailTop", "RailLow"}) {
            engine::Transform* part = look->Find(name);
            ASSERT_NE(part, nullptr) << name;
            EXPECT_NE(part->gameObject().GetComponent<engine::MeshRenderer>(), nullptr) << name;
        }
        const Vector3 post = look->Find("PostStart")->lossyScale();
        EXPECT_NEAR(post.x, 0.35f, 1e-4f) << "length " << length;
        EXPECT_NEAR(post.z, 0.35f, 1e-4f) << "length " << length;
        EXPECT_GT(post.y, size.y) << "posts stand above the rails";
        EXPECT_NEAR(look->Find("RailTop")->lossyScale().x, length, 1e-4f);
        // The posts stand at the wall's two ends, inside its length.
        const float end = look->Find("PostEnd")->position().x - wall.transform().position().x;
        EXPECT_NEAR(end, length * 0.5f - 0.35f * 0.5f, 1e-4f) << "length " << length;
    }
}

}  // namespace
