/*
 * Checks the search, layer, material and delay helpers of SearchUtils. The searches run on a small
 * tree in which several objects share the name "Ninja", so the result depends on the order of the
 * walk, on activity and on the kind of component. The layer and colour tests look at which objects
 * and materials are changed. The delay helpers return routines that wait in scaled time and need a
 * behaviour to start them, so a Holder runs them while the world is stepped.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/base_behaviour.h"
#include "framework/search_utils.h"
#include "platform/core/debug.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_effect.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "support/test_world.h"

using engine::GameObject;
using engine::SkinnedMeshRenderer;
using testing_support::TestWorld;

namespace {

class Holder : public BaseBehaviour {};

// Ninja (root)
//   Body          renderer "body"
//     Ninja       renderer "deep"      -- met before the later sibling subtree
//   Ninja         renderer "sibling"
//   Hidden (inactive)
//     Ninja       renderer "hidden"
struct NinjaTree {
    // The references are initialised in the order of their declaration below, and a parent has to
    // exist before its child is created. Keep both orders the same when adding an object.
    explicit NinjaTree(TestWorld& world)
        : root(world.Create("Ninja")),
          body(world.Create("Body", root)),
          deep(world.Create("Ninja", body)),
          sibling(world.Create("Ninja", root)),
          hidden(world.Create("Hidden", root)),
          hiddenNinja(world.Create("Ninja", hidden)) {
        // The root is left without a renderer so that a search for its name has to go on to the
        // descendants. Hidden has none either.
        for (GameObject* o : {&body, &deep, &sibling, &hiddenNinja}) o->AddComponent<SkinnedMeshRenderer>();
        // The Ninja below is not switched off itself; it is inactive through its parent.
        hidden.SetActive(false);
    }
    GameObject& root;
    GameObject& body;
    GameObject& deep;
    GameObject& sibling;
    GameObject& hidden;
    GameObject& hiddenNinja;
};

}  // namespace

TEST(SearchUtils, NameSearchWalksTheObjectThenDepthFirstAndSkipsInactiveObjects) {
    TestWorld world;
    NinjaTree tree(world);

    EXPECT_EQ(SearchUtils::LFirstOrDefault<SkinnedMeshRenderer>(tree.root.transform(), "Ninja"),
              tree.deep.GetComponent<SkinnedMeshRenderer>())
        << "the root has no renderer; the body's subtree comes before the next sibling";

    const auto all = SearchUtils::LWhere<SkinnedMeshRenderer>(tree.root.transform(), "Ninja");
    ASSERT_EQ(all.size(), 2u) << "the inactive one is not found";
    EXPECT_EQ(all[0], tree.deep.GetComponent<SkinnedMeshRenderer>());
    EXPECT_EQ(all[1], tree.sibling.GetComponent<SkinnedMeshRenderer>());

    // With a renderer of its own the root now matches, ahead of the deep one that was first
    // before.
    tree.root.AddComponent<SkinnedMeshRenderer>();
    EXPECT_EQ(SearchUtils::LFirstOrDefault<SkinnedMeshRenderer>(tree.root.transform(), "Ninja"),
              tree.root.GetComponent<SkinnedMeshRenderer>())
        << "the object itself comes first";
}

TEST(SearchUtils, NameSearchMatchesTheWholeNameAndTheKindExactly) {
    TestWorld world;
    NinjaTree tree(world);
    const engine::Transform& root = tree.root.transform();
    EXPECT_FALSE(SearchUtils::LAny<SkinnedMeshRenderer>(root, "ninja"));
    EXPECT_FALSE(SearchUtils::LAny<SkinnedMeshRenderer>(root, "Ninj"));
    EXPECT_FALSE(SearchUtils::LAny<engine::MeshRenderer>(root, "Ninja")) << "another kind of renderer";
    // Body carries a SkinnedMeshRenderer and is found through the base class Renderer, while the
    // unrelated MeshRenderer above finds nothing.
    EXPECT_TRUE(SearchUtils::LAny<engine::Renderer>(root, "Body")) << "a base kind matches its derived kinds";
    EXPECT_EQ(SearchUtils::LFirstOrDefault<SkinnedMeshRenderer>(root, "Hidden"), nullptr);
    EXPECT_TRUE(SearchUtils::LWhere<SkinnedMeshRenderer>(root, "Nobody").empty());
}

TEST(SearchUtils, ChangeLayerReachesInactiveDescendants) {
    TestWorld world;
    NinjaTree tree(world);
    SearchUtils::ChangeLayer(tree.root.transform(), 6);
    // Includes Hidden and the Ninja below it: unlike the name search, the layer change does not
    // leave out inactive objects.
    for (GameObject* o : {&tree.root, &tree.body, &tree.deep, &tree.sibling, &tree.hidden, &tree.hiddenNinja})
        EXPECT_EQ(o->layer(), 6) << o->name();

    // Started one level down, the change covers the body and its child and leaves the rest at 6.
    SearchUtils::ChangeLayer(tree.body.transform(), 0);
    EXPECT_EQ(tree.body.layer(), 0);
    EXPECT_EQ(tree.deep.layer(), 0);
    EXPECT_EQ(tree.root.layer(), 6) << "the parent is not touched";
}

TEST(SearchUtils, ChangeMatColorRecoloursSharedMaterialsAndReportsAnEmptyList) {
    TestWorld world;
    auto body = std::make_shared<engine::Material>();
    auto eyes = std::make_shared<engine::Material>();
    auto& a = world.Create("A").AddComponent<engine::MeshRenderer>();
    auto& b = world.Create("B").AddComponent<engine::MeshRenderer>();
    // Both renderers hold the same body material, and only the list of the first is passed on. The
    // colour read through the second therefore shows whether the material itself was changed.
    a.materials = {body, eyes};
    b.materials = {body};

    const engine::Color grey{0.5f, 0.5f, 0.5f, 1.0f};
    SearchUtils::ChangeMatColor(a.materials, grey);
    EXPECT_TRUE(b.material()->GetColor("_BaseColor").ExactlyEquals(grey)) << "the material is shared, not copied";
    EXPECT_TRUE(eyes->GetColor("_BaseColor").ExactlyEquals(grey));

    engine::LogCapture log;
    // An empty list gives one log line and no exception, and the earlier grey stays.
    SearchUtils::ChangeMatColor(std::vector<std::shared_ptr<engine::Material>>{}, engine::Color::red);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"The Materials is Null!!!"});
    EXPECT_TRUE(body->GetColor("_BaseColor").ExactlyEquals(grey));
}

TEST(SearchUtils, DelayHideWaitsTheEffectsDurationInScaledTime) {
    TestWorld world(0.1);
    world.context().time().SetTimeScale(0.5f);
    auto& holder = world.Create("Manager").AddComponent<Holder>();
    GameObject& hit = world.Create("CollisionBox");
    auto& effect = hit.AddComponent<engine::ParticleEffect>();
    effect.main.duration = 1.0f;

    engine::Routine hide = SearchUtils::DelayHide(hit, effect);
    // Three real seconds, more than the two that the running routine would need, so hiding here
    // would mean it had started by itself.
    world.Step(30);
    EXPECT_TRUE(hit.activeSelf()) << "nothing happens until it is started";

    const double startedAt = world.context().time().unscaledTimeAsDouble();
    holder.StartCoroutine(std::move(hide));
    // Stops at the first frame with the object hidden, which makes the elapsed time exact. The
    // limit of 5 s turns a routine that does not finish into a failure.
    ASSERT_TRUE(world.StepUntil([&] { return !hit.activeSelf(); }, 5.0));
    EXPECT_NEAR(world.context().time().unscaledTimeAsDouble() - startedAt, 2.0, 1e-6)
        << "one scaled second at half speed";
}

TEST(SearchUtils, DelayHideSurvivesItsObjectOrEffectGoingAway) {
    TestWorld world(0.1);
    auto& holder = world.Create("Manager").AddComponent<Holder>();
    engine::LogCapture log;
    GameObject& gone = world.Create("Gone");
    auto& goneEffect = gone.AddComponent<engine::ParticleEffect>();
    goneEffect.main.duration = 0.2f;
    // The routine runs on the holder and not on the object to be hidden, so it is still waiting
    // when that object is destroyed.
    holder.StartCoroutine(SearchUtils::DelayHide(gone, goneEffect));
    world.context().Destroy(gone);

    GameObject& bare = world.Create("Bare");
    auto& effect = bare.AddComponent<engine::ParticleEffect>();
    engine::Routine hide = SearchUtils::DelayHide(bare, effect);
    // The routine was made while the effect existed but is started after the effect is gone, so it
    // finds no duration to wait for.
    world.context().Destroy(effect);
    world.Step(1);
    holder.StartCoroutine(std::move(hide));
    world.Step(2);
    EXPECT_FALSE(bare.activeSelf()) << "with its effect gone, the object hides at once";
    EXPECT_TRUE(log.Lines(engine::LogLevel::Error).empty()) << "the destroyed object is simply not hidden";
}

TEST(SearchUtils, DelayFuncCallsBackAfterScaledSecondsAndToleratesNoCallback) {
    TestWorld world(0.1);
    world.context().time().SetTimeScale(2.0f);
    auto& holder = world.Create("Player").AddComponent<Holder>();
    int calls = 0;
    engine::Routine delayed = SearchUtils::DelayFunc(1.5f, [&] { ++calls; });
    world.Step(20);
    EXPECT_EQ(calls, 0) << "nothing happens until it is started";

    holder.StartCoroutine(std::move(delayed));
    // A frame of 0.1 s counts 0.2 scaled seconds at double speed. Seven frames give 1.4, short of
    // 1.5, and the eighth gives 1.6.
    world.Step(7);
    EXPECT_EQ(calls, 0);
    world.Step(1);
    EXPECT_EQ(calls, 1) << "1.5 scaled seconds are 0.75 real seconds at double speed";

    // An empty callback leaves nothing to observe, so the handle is used to see that the routine
    // came to its end.
    const auto handle = holder.StartCoroutine(SearchUtils::DelayFunc(0.2f, {}));
    world.Step(3);
    EXPECT_FALSE(world.context().Service<engine::RoutineScheduler>().IsRunning(handle)) << "it waited and ended";
    EXPECT_EQ(calls, 1);
}
