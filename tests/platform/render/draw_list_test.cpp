/*
 * Checks how a camera's view of a scene becomes lists of opaque and transparent draws, without a
 * graphics context. Each test fills a world through a viewer, rebuilds the list and inspects its
 * batches, instances and vertices. Meshes are grouped into instanced draws by mesh and material,
 * while lines and particles end up among the transparent draws. The list is reused from one build
 * to the next, so a result has to be checked before the next build.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/debug.h"
#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_effect.h"
#include "platform/render/primitives.h"
#include "platform/render/render_scene.h"
#include "support/test_world.h"

using engine::DrawList;
using engine::Material;
using engine::MeshRenderer;
using engine::RenderView;
using engine::Vector3;
using testing_support::TestWorld;

namespace {

// A camera at the origin looking along +z, and what it sees.
struct Viewer {
    TestWorld world;
    engine::Camera* camera = nullptr;

    Viewer() {
        camera = &world.Create("Main Camera").AddComponent<engine::Camera>();
        // The far plane at 200 leaves room for the deepest props used here, at z = 59.
        camera->SetClipPlanes(0.3f, 200.0f);
    }

    // Takes shared pointers, so the caller decides whether props share a mesh or material, and
    // with it whether they can share a draw.
    MeshRenderer& Prop(const Vector3& at, std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<Material> material,
                       int layer = 0) {
        engine::GameObject& o = world.Create("Prop");
        o.SetLayer(layer);
        o.transform().SetPosition(at);
        auto& r = o.AddComponent<MeshRenderer>();
        r.mesh = std::move(mesh);
        r.SetMaterial(std::move(material));
        return r;
    }

    // Builds into the one list the viewer owns and returns a reference to it. A second call
    // overwrites what an earlier reference shows.
    const DrawList& See() {
        list.Build(world.context().Service<engine::RenderScene>(), RenderView::FromCamera(*camera));
        return list;
    }

    DrawList list;
};

std::uint32_t Instances(const std::vector<engine::DrawBatch>& batches) {
    std::uint32_t n = 0;
    // For lines the count is not a number of instances (a line of two segments has 12), so batches
    // without a mesh add nothing.
    for (const auto& b : batches) n += b.mesh ? b.count : 0;
    return n;
}

}  // namespace

TEST(DrawList, RenderersOfOneMeshAndMaterialShareOneInstancedDraw) {
    // Both cases place 400 props with 20 meshes. Tied to its mesh, the material adds no pairs,
    // which leaves 20 draws; when the material changes per row, 20 meshes meet 10 materials and
    // give 200.
    struct Case {
        bool mixed;
        std::size_t draws;
    };
    for (const Case c : {Case{false, 20}, Case{true, 200}}) {
        SCOPED_TRACE(c.mixed ? "every mesh with every material" : "one material per mesh");
        Viewer v;
        std::vector<std::shared_ptr<engine::Mesh>> meshes;
        // Makes separate meshes of equal shape, where other tests fetch a common one with Get. Had
        // they been one mesh, the first case would have only 10 pairs.
        for (int i = 0; i < 20; ++i) meshes.push_back(engine::Primitives::Create(engine::PrimitiveType::Box));
        std::vector<std::shared_ptr<Material>> materials;
        for (int i = 0; i < 10; ++i) materials.push_back(std::make_shared<Material>("Lit"));
        for (int i = 0; i < 400; ++i) {
            const int mesh = i % 20;
            // Columns run from x = -10 to 9 and rows from z = 40 to 59, far enough away for all of
            // them to be in view. A culled prop would spoil the count of 400.
            v.Prop({static_cast<float>(mesh - 10), 0, 40.0f + static_cast<float>(i / 20)},
                   meshes[static_cast<std::size_t>(mesh)],
                   materials[static_cast<std::size_t>(c.mixed ? (i / 20) % 10 : mesh % 10)]);
        }
        const DrawList& list = v.See();
        EXPECT_EQ(list.opaque().size(), c.draws);
        EXPECT_EQ(Instances(list.opaque()), 400u);
        EXPECT_EQ(list.instances().size(), 400u);
    }
}

TEST(DrawList, ARendererWithItsOwnMaterialLeavesTheSharedDrawAndShowsItsOwnColour) {
    Viewer v;
    const auto box = engine::Primitives::Get(engine::PrimitiveType::Box);
    auto enemy = std::make_shared<Material>("Lit", "Enemy");
    std::vector<MeshRenderer*> enemies;
    for (int i = 0; i < 3; ++i) enemies.push_back(&v.Prop({static_cast<float>(i * 2 - 2), 0, 10}, box, enemy));
    EXPECT_EQ(v.See().opaque().size(), 1u);

    // Gives the middle renderer a material of its own before colouring it. Changing the shared one
    // would have recoloured all three and kept a single draw.
    enemies[1]->InstanceMaterial()->SetColor("_BaseColor", {0.5f, 0.5f, 0.5f, 1});
    const DrawList& list = v.See();
    ASSERT_EQ(list.opaque().size(), 2u);
    std::uint32_t shared = 0;
    for (const engine::DrawBatch& b : list.opaque()) {
        // Batches are told apart by the address of the material: two renderers still point to the
        // shared one, the third to its copy.
        if (b.material == enemy.get())
            shared += b.count;
        else
            EXPECT_TRUE(b.material->GetColor("_BaseColor").ExactlyEquals({0.5f, 0.5f, 0.5f, 1}));
    }
    EXPECT_EQ(shared, 2u) << "the living two still share one draw";
}

TEST(DrawList, LeavesOutLayersOutsideTheCullingMaskAndWhatTheViewCannotSee) {
    Viewer v;
    const auto box = engine::Primitives::Get(engine::PrimitiveType::Box);
    auto lit = std::make_shared<Material>("Lit");
    v.Prop({0, 0, 5}, box, lit, 0);
    // In front of the camera but on layer 8, so only the mask can remove it.
    v.Prop({0, 0, 6}, box, lit, 8);
    v.Prop({0, 0, -5}, box, lit, 0);  // behind the camera
    auto& line = v.world.Create("Line").AddComponent<engine::LineRenderer>();
    line.gameObject().SetLayer(8);
    line.SetPositions(std::vector<Vector3>{{0, 0, 4}, {1, 0, 4}});
    auto& sparks = v.world.Create("Sparks").AddComponent<engine::ParticleEffect>();
    sparks.gameObject().SetLayer(8);
    sparks.Emit(3);

    // Every bit except bit 8, which hides one box, the line and the sparks.
    v.camera->SetCullingMask(~(1u << 8));
    const DrawList& without = v.See();
    EXPECT_EQ(Instances(without.opaque()), 1u);
    // The box dropped by the mask is not part of this number; only the one that failed the view
    // test is.
    EXPECT_EQ(without.culled(), 1) << "the box behind the camera";
    EXPECT_TRUE(without.transparent().empty()) << "the line and the sparks are on layer 8 too";

    v.camera->SetCullingMask(0xFFFFFFFFu);
    const DrawList& with = v.See();
    EXPECT_EQ(Instances(with.opaque()), 2u);
    // The line makes one draw and the three particles together make another.
    EXPECT_EQ(with.transparent().size(), 2u);

    line.SetEnabled(false);
    sparks.gameObject().SetActive(false);
    EXPECT_TRUE(v.See().transparent().empty()) << "disabled and hidden ones are not drawn";
}

TEST(DrawList, BlendedThingsComeBackToFrontAfterTheOpaqueOnes) {
    Viewer v;
    const auto quad = engine::Primitives::Get(engine::PrimitiveType::Quad);
    auto sprite = std::make_shared<Material>("Sprites/Default");
    // The nearer quad is created first, so keeping the order of creation would give the wrong
    // result. Each blended quad has a material object of its own, by which its draw can be
    // recognised.
    auto near = &v.Prop({0, 0, 3}, quad, sprite);
    auto far = &v.Prop({0, 0, 9}, quad, std::make_shared<Material>("Sprites/Default"));
    v.Prop({0, 0, 6}, quad, std::make_shared<Material>("Unlit"));
    const DrawList& list = v.See();
    ASSERT_EQ(list.transparent().size(), 2u);
    EXPECT_EQ(list.opaque().size(), 1u);
    // The quad at distance 9 has to come before the one at 3, because blending mixes with what is
    // already there.
    EXPECT_EQ(list.transparent()[0].material, far->material().get());
    EXPECT_EQ(list.transparent()[1].material, near->material().get());
}

TEST(DrawList, AnUnknownShaderIsDrawnLitAndReportedOnce) {
    Viewer v;
    v.Prop({0, 0, 5}, engine::Primitives::Get(engine::PrimitiveType::Box), std::make_shared<Material>("Toon", "Hero"));
    engine::LogCapture log;
    // Built twice on purpose: the unknown shader is met both times, but the comparison below
    // allows exactly one warning.
    v.See();
    const DrawList& list = v.See();
    ASSERT_EQ(list.opaque().size(), 1u);
    EXPECT_EQ(list.opaque()[0].shader, &engine::Shader::Fallback());
    EXPECT_EQ(log.Lines(engine::LogLevel::Warning),
              std::vector<std::string>{"no shader named 'Toon' (material 'Hero'); drawn with 'Lit'"});
}

TEST(DrawList, ALineIsAStripWithItsWidthsAndColoursFromStartToEnd) {
    Viewer v;
    auto& line = v.world.Create("Aim").AddComponent<engine::LineRenderer>();
    // The segments are 1 and 2 units long, so the middle point lies a third of the way along. Its
    // width is 0.2 + 0.4 / 3 = 0.333; going by the number of points would give 0.4.
    line.SetPositions(std::vector<Vector3>{{0, 0, 5}, {1, 0, 5}, {3, 0, 5}});
    line.startWidth = 0.2f;
    line.endWidth = 0.6f;
    line.startColor = engine::Color::red;
    line.endColor = engine::Color::blue;
    const DrawList& list = v.See();
    ASSERT_EQ(list.transparent().size(), 1u);
    // Three points make two segments, each a quad of two triangles, so 2 * 6 = 12 indices draw the
    // 6 vertices, a pair for each point.
    EXPECT_EQ(list.transparent()[0].count, 12u) << "two quads";
    const auto& vx = list.vertices();
    ASSERT_EQ(vx.size(), 6u);
    EXPECT_NEAR(Vector3::Distance(vx[0].position, vx[1].position), 0.2f, 1e-5f);
    EXPECT_NEAR(Vector3::Distance(vx[2].position, vx[3].position), 0.2f + 0.4f / 3.0f, 1e-5f) << "by length";
    EXPECT_NEAR(Vector3::Distance(vx[4].position, vx[5].position), 0.6f, 1e-5f);
    EXPECT_TRUE(vx[0].color == engine::Color::red);
    EXPECT_TRUE(vx[5].color == engine::Color::blue);
    EXPECT_EQ(list.transparent()[0].material, list.lineMaterial().get()) << "no material: plain white sprite";
}

TEST(DrawList, ALocalLineFollowsItsObjectAndTilesItsTexturePerWorldUnit) {
    Viewer v;
    engine::GameObject& belt = v.world.Create("Belt");
    belt.transform().SetPosition({0, 0, 10});
    belt.transform().SetLocalScale({2, 2, 2});
    auto& line = belt.AddComponent<engine::LineRenderer>();
    // The points now count as local to the belt, so its position and scale apply to them.
    line.useWorldSpace = false;
    line.textureMode = engine::LineTextureMode::Tile;
    // With a scale of 2 the points lie 0, 2 and 6 world units along the line. The texture
    // coordinate follows these lengths and not the local 0, 1 and 3.
    line.SetPositions(std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}, {3, 0, 0}});
    const auto& vx = v.See().vertices();
    ASSERT_EQ(vx.size(), 6u);
    EXPECT_NEAR(vx[5].position.x, 6.0f, 1e-4f) << "the last point, scaled with its object";
    EXPECT_NEAR(vx[5].position.z, 10.0f, 1e-4f);
    EXPECT_NEAR(vx[2].uv.x, 2.0f, 1e-5f) << "2 world units along";
    EXPECT_NEAR(vx[4].uv.x, 6.0f, 1e-5f);
}
