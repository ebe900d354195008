/*
 * Checks the pool registry: where it puts the pools' parent objects, how Release picks and places
 * clones, and what happens on missing keys, duplicates and teardown. The registry is reached
 * through static calls, so its maps are shared state, and several tests check who may fill or
 * clear them. MakeRegistry hands over the pool list before the creation step that builds the
 * pools. Lookup by name works from then on, while lookup by PropType needs a further frame for the
 * start step.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "framework/func_manager.h"
#include "framework/name_code.h"
#include "platform/core/debug.h"
#include "platform/core/errors.h"
#include "platform/ui/canvas.h"
#include "pool/l_pool_manager.h"
#include "support/test_world.h"

using engine::CanvasRenderMode;
using engine::GameObject;
using engine::Handle;
using engine::Quaternion;
using engine::Vector3;
using testing_support::TestWorld;

namespace {

const char* const kTemplates[] = {"Dart_Player",   "Coin",           "Arrow",
                                  "UIMoney",       "CollisionBox",   "CollisionOil",
                                  "CollisionWall", "CollisionEnemy", "CollisionEnemyDart"};

// The builders do nothing, so each clone is a bare object: these tests look only at names,
// parents, placement and active state.
void RegisterTemplates(TestWorld& world) {
    for (const char* name : kTemplates) world.context().templates().Register(name, [](GameObject&) {});
}

// The manager object "Managers" at `at`, with the registry and its pools set before its creation step.
LPoolManager& MakeRegistry(TestWorld& world, std::vector<Pool> pools, Vector3 at = Vector3::zero) {
    GameObject& managers = world.Create("Managers");
    managers.transform().SetPosition(at);
    // Adding the component to an active object would run its creation step at once, with no pools
    // set. Held inactive, the object lets the list be filled first, and the activation below then
    // builds the pools.
    managers.SetActive(false);
    auto& registry = managers.AddComponent<LPoolManager>();
    registry.pools = std::move(pools);
    managers.SetActive(true);
    return registry;
}

GameObject& MakeCanvas(TestWorld& world, std::string name, CanvasRenderMode mode, Vector3 at = Vector3::zero) {
    GameObject& object = world.Create(std::move(name));
    object.transform().SetPosition(at);
    object.AddComponent<engine::Canvas>(mode);
    return object;
}

// Counts matching error lines, not occurrences: each comparison adds 0 or 1, so a line with the
// fragment twice still counts once.
int ErrorsContaining(const engine::LogCapture& log, const std::string& fragment) {
    int n = 0;
    for (const auto& line : log.Lines(engine::LogLevel::Error)) n += line.find(fragment) != std::string::npos;
    return n;
}

// Calls Release with a key that has no pool, every frame.
class ReleasesMissingKey : public engine::Behaviour {
protected:
    // The exception is left uncaught on purpose, so that it leaves the callback and reaches the
    // engine.
    void OnFrame() override { LPoolManager::Release("Shuriken"); }
};

}  // namespace

TEST(LPoolManager, CreationMakesParentObjectsUnderTheRegistryOrTheCanvasOfTheirKind) {
    TestWorld world;
    RegisterTemplates(world);
    // Fits neither canvas kind that the pools below ask for; it comes first so that simply taking
    // any canvas would show.
    MakeCanvas(world, "Overlay", CanvasRenderMode::ScreenSpaceOverlay);
    GameObject& worldCanvas = MakeCanvas(world, "WorldCanvas", CanvasRenderMode::WorldSpace, {0, 5, 0});
    MakeCanvas(world, "LaterWorldCanvas", CanvasRenderMode::WorldSpace);
    GameObject& screenCanvas = MakeCanvas(world, "ScreenCanvas", CanvasRenderMode::ScreenSpaceCamera, {3, 3, 3});
    // A scale other than one makes the check on the pool parent's local scale mean something:
    // keeping the world scale would give 1 / 0.01 = 100 instead of 1.
    screenCanvas.transform().SetLocalScale({0.01f, 0.01f, 0.01f});

    // The registry stands at (1, 2, 3), away from the origin, so a parent object placed with the
    // registry would differ from one left at world zero.
    LPoolManager& registry = MakeRegistry(
        world, {Pool("Coin", 2), Pool("Arrow", 1, PoolType::UI, true), Pool("UIMoney", 3, PoolType::ScreenUI, true)},
        {1, 2, 3});

    engine::Transform* coins = registry.transform().Find("PoolCoin");
    ASSERT_NE(coins, nullptr);
    // World position zero under a registry at (1, 2, 3) means a local position of (-1, -2, -3).
    EXPECT_EQ(coins->position(), Vector3::zero) << "parenting keeps the world placement";
    EXPECT_EQ(LPoolManager::GetPool("Coin").Parent(), coins);
    EXPECT_EQ(LPoolManager::GetPool("Coin").runTimeSize(), 2);
    EXPECT_EQ(coins->childCount(), 2);

    engine::Transform* arrows = worldCanvas.transform().Find("PoolArrow");
    ASSERT_NE(arrows, nullptr) << "\"Pool\" + template name, no separator, under the first world space canvas";
    EXPECT_EQ(arrows->position(), Vector3::zero);
    EXPECT_EQ(arrows->GetChild(0).gameObject().activeSelf(), false);

    engine::Transform* money = screenCanvas.transform().Find("PoolUIMoney");
    ASSERT_NE(money, nullptr);
    EXPECT_EQ(money->position(), Vector3::zero);
    EXPECT_EQ(money->localScale(), Vector3::one);
    EXPECT_EQ(money->childCount(), 3);
}

TEST(LPoolManager, AMissingCanvasOrADuplicateTemplateStopsCreationAtThatPool) {
    struct Case {
        std::vector<Pool> pools;
        const char* error;
    };
    // In each case the second pool is the one that fails, with a good pool before it and another
    // after it, so the checks can tell what was made from what was never reached.
    const Case cases[] = {
        {{Pool("Coin"), Pool("Arrow", 1, PoolType::UI), Pool("Dart_Player")}, "MissingKeyError"},
        {{Pool("Coin"), Pool("UIMoney", 1, PoolType::ScreenUI), Pool("Dart_Player")}, "MissingKeyError"},
        {{Pool("Coin"), Pool("Coin", 3), Pool("Dart_Player")}, "DuplicateKeyError"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pools[1].Template());
        TestWorld world;
        RegisterTemplates(world);
        // An overlay canvas alone serves neither the UI nor the ScreenUI pool, so both still fail
        // with a canvas in the scene.
        MakeCanvas(world, "Overlay", CanvasRenderMode::ScreenSpaceOverlay);
        engine::LogCapture log;
        LPoolManager& registry = MakeRegistry(world, c.pools);

        EXPECT_EQ(ErrorsContaining(log, c.error), 1);
        // In the duplicate case the second Coin pool asks for 3, so a size of 1 shows that the
        // first one was not replaced.
        EXPECT_EQ(LPoolManager::GetPool("Coin").runTimeSize(), 1) << "the first of two namesakes stays";
        EXPECT_EQ(LPoolManager::Release("Coin").name(), "Coin") << "the pools before it are made";
        EXPECT_THROW(LPoolManager::Release("Dart_Player"), engine::MissingKeyError) << "the pools after it are not";
        EXPECT_EQ(registry.transform().Find("PoolDart_Player"), nullptr);
        // The two roots are the overlay canvas and the manager object. A parent object made for
        // the failing pool and then abandoned would be a third.
        EXPECT_EQ(world.context().scene().rootCount(), 2) << "no stray parent object was left at the root";
    }
}

TEST(LPoolManager, ReleaseFormsPickThePoolAndPlaceTheClone) {
    TestWorld world;
    RegisterTemplates(world);
    std::vector<Pool> pools;
    // Leaves out the two templates that the first test uses with canvas pools; the rest become
    // plain object pools of one clone each.
    for (const char* name : kTemplates)
        if (std::string(name) != "Arrow" && std::string(name) != "UIMoney")
            pools.emplace_back(name, 1, PoolType::Obj, true);
    MakeRegistry(world, std::move(pools));

    GameObject& coin = LPoolManager::Release(NameCode::PoolCoin);
    EXPECT_TRUE(coin.activeSelf());
    EXPECT_EQ(coin.transform().parent()->name(), "PoolCoin");

    GameObject& dropped = LPoolManager::Release(NameCode::PoolCoin, {4, 0, 4});
    // The pool began with one clone and the first call took it, so this call had to add another.
    EXPECT_NE(&dropped, &coin);
    EXPECT_EQ(dropped.transform().position(), Vector3(4, 0, 4));

    GameObject& dart = LPoolManager::Release(NameCode::PoolDart_Player, {0, 1, 0}, Quaternion::Euler(0, 180, 0));
    // Half a turn about y takes forward from +z to -z, which shows that the rotation reached the
    // clone.
    EXPECT_EQ(dart.transform().forward(), Vector3(0, 0, -1));
    GameObject& big = LPoolManager::Release(NameCode::PoolDart_Player, {0, 1, 2}, Quaternion::identity, {3, 3, 3});
    EXPECT_EQ(big.transform().localScale(), Vector3(3, 3, 3));

    // The name map is already filled here but the PropType map is not, so the typed form fails
    // until the frame below has run.
    EXPECT_THROW(LPoolManager::Release(PropType::Oil), engine::MissingKeyError) << "mapped at the start step";
    EXPECT_THROW(LPoolManager::Release("Shuriken", Vector3::zero), engine::MissingKeyError);

    world.Step(1);
    const std::pair<PropType, const char*> particles[] = {{PropType::Box, "CollisionBox"},
                                                          {PropType::Oil, "CollisionOil"},
                                                          {PropType::Wall, "CollisionWall"},
                                                          {PropType::Enemy, "CollisionEnemy"},
                                                          {PropType::EnmeyDart, "CollisionEnemyDart"}};
    for (const auto& [type, key] : particles) {
        // The clone's name equals the key exactly, with nothing added to it, so it tells which
        // pool the type was mapped to.
        EXPECT_EQ(LPoolManager::Release(type).name(), key);
        // The pool's single clone is already out, so this release also makes the pool grow, and
        // the new clone must still get the right parent and position.
        GameObject& hit = LPoolManager::Release(type, {0, 0, 9});
        EXPECT_EQ(hit.transform().parent()->name(), std::string("Pool") + key);
        EXPECT_EQ(hit.transform().position(), Vector3(0, 0, 9));
    }
}

TEST(LPoolManager, AMissingKeyEndsTheCallingCallbackWithALogLine) {
    TestWorld world;
    RegisterTemplates(world);
    MakeRegistry(world, {Pool("Coin")});
    world.Create("Thrower").AddComponent<ReleasesMissingKey>();
    engine::LogCapture log;
    // Two frames give two lines: a callback that threw is called again on the next frame, not
    // switched off.
    world.Step(2);
    EXPECT_EQ(ErrorsContaining(log, "no pool for the key 'Shuriken'"), 2) << "each frame's call ends, the game goes on";
}

TEST(LPoolManager, DestroyAllLeavesEveryCloneInactiveAndQueued) {
    TestWorld world;
    RegisterTemplates(world);
    // Three coins are released from a pool of two, so it ends with 3 clones. The dart pool starts
    // empty, so its clone is made on demand and must be put away as well.
    MakeRegistry(world, {Pool("Coin", 2, PoolType::Obj, true), Pool("Dart_Player", 0)});
    GameObject& first = LPoolManager::Release("Coin");
    LPoolManager::Release("Coin");
    LPoolManager::Release("Coin");
    GameObject& dart = LPoolManager::Release("Dart_Player");

    LPoolManager::DestroyAll();
    EXPECT_FALSE(dart.activeSelf());
    const Pool& coins = LPoolManager::GetPool("Coin");
    ASSERT_EQ(coins.runTimeSize(), 3);
    for (int i = 0; i < coins.runTimeSize(); ++i) EXPECT_FALSE(coins.Queue()[i]->activeSelf());
    // Coins were queued in the order they were released, so the one taken first is at the front
    // again.
    EXPECT_EQ(&LPoolManager::Release("Coin"), &first) << "the head is reused";
}

TEST(LPoolManager, TheStaticMapsGoWithTheirRegistrySoANewWorldStartsClean) {
    // Declared outside the block so that it outlives the first world and can be asked afterwards
    // whether its object still exists.
    Handle<GameObject> oldCoin;
    {
        TestWorld world;
        RegisterTemplates(world);
        MakeRegistry(world, {Pool("Coin"), Pool("CollisionBox")});
        // Needed before the release by PropType below, since that map is filled at the start step.
        world.Step(1);
        oldCoin = LPoolManager::Release("Coin");
        EXPECT_EQ(LPoolManager::Release(PropType::Box).name(), "CollisionBox");
    }
    EXPECT_FALSE(oldCoin);

    TestWorld world;
    RegisterTemplates(world);
    LPoolManager::DestroyAll();  // no registry: nothing to do
    // Both lookups are tried because the names and the prop types are mapped separately, and
    // either map could keep entries from the earlier world.
    EXPECT_THROW(LPoolManager::Release("Coin"), engine::MissingKeyError);
    EXPECT_THROW(LPoolManager::Release(PropType::Box), engine::MissingKeyError);

    LPoolManager& registry = MakeRegistry(world, {Pool("Coin")});
    // Two steps up from the clone: first the pool's parent object, then the registry itself.
    EXPECT_EQ(LPoolManager::Release("Coin").transform().parent()->parent(), &registry.transform());
    world.context().Destroy(registry.gameObject());
    // The destruction is given a frame to take effect before the maps are checked.
    world.Step(1);
    EXPECT_THROW(LPoolManager::Release("Coin"), engine::MissingKeyError) << "its clones went with it";
}

TEST(LPoolManager, ASecondRegistryReplacesTheMapsAndTheFirstCannotClearThem) {
    TestWorld world;
    RegisterTemplates(world);
    LPoolManager& first = MakeRegistry(world, {Pool("Coin")});
    MakeRegistry(world, {Pool("Arrow")});
    // The maps are replaced, not merged: Coin is gone although the first registry and its clones
    // are still alive.
    EXPECT_THROW(LPoolManager::Release("Coin"), engine::MissingKeyError);
    // The order is the point here: the older registry is torn down while the newer one owns the
    // maps, so its cleanup must leave them alone.
    world.context().Destroy(first.gameObject());
    world.Step(1);
    EXPECT_EQ(LPoolManager::Release("Arrow").name(), "Arrow");
}

TEST(LPoolManager, IsFiledAsAFunctionManager) {
    TestWorld world;
    RegisterTemplates(world);
    GameObject& managers = world.Create("Managers");
    // Keeps the whole tree asleep while it is put together. The child needs no switch of its own,
    // since an inactive parent holds back its creation step until the pools are set.
    managers.SetActive(false);
    managers.AddComponent<FuncManager>();
    auto& registry = world.Create("Pools", managers).AddComponent<LPoolManager>();
    registry.pools = {Pool("Coin")};
    managers.SetActive(true);
    // Compares addresses, so the manager found must be this very registry and not just one of the
    // same type.
    EXPECT_EQ(&FuncManager::GetManager<LPoolManager>(), &registry);
    EXPECT_EQ(LPoolManager::GetPool("Coin").runTimeSize(), 1);
}
