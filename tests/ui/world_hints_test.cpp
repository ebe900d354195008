/*
 * Tests the hints that stand in the game world: the guide pointing to a target, the tips that
 * scale with distance, the markers remembered by a stored key, elements that follow an anchor, and
 * the screen area kept clear of edges. Each test builds a small world, moves a player, a target or
 * the screen size, steps, and reads back transforms, active flags or stored keys. The player of
 * the tips is a static pointer shared between tests, and the markers take their state from the
 * data manager, so both must be set before the object that reads them runs.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/data_manager.h"
#include "framework/name_code.h"
#include "platform/core/game_object.h"
#include "platform/core/screen.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/character_mover.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"
#include "support/test_world.h"
#include "ui/arrow_mark.h"
#include "ui/guide.h"
#include "ui/hint_player.h"
#include "ui/msg_tips.h"
#include "ui/safe_area.h"
#include "ui/world_ui_follow_obj.h"

using engine::GameObject;
using engine::Vector3;
using testing_support::TestWorld;

namespace {

// A main camera looking down the z axis from above and behind.
engine::Camera& MainCamera(TestWorld& world) {
    // From (0, 8, -8) and pitched 45 degrees, the camera looks straight at the origin.
    GameObject& eye = world.Create("Main Camera");
    eye.SetTag(std::string(engine::Camera::kMainCameraTag));
    eye.transform().SetPositionAndRotation({0.0f, 8.0f, -8.0f}, engine::Quaternion::Euler(45.0f, 0.0f, 0.0f));
    return eye.AddComponent<engine::Camera>();
}

}  // namespace

// Whatever the heights of the two, the guide stands one unit from the player on the level line toward the
// target, at its own height, pointing from the player to the target.
TEST(Guide, StandsOneUnitFromThePlayerTowardTheTarget) {
    // Level ground, a slanted way with different heights, and a target high up behind the player.
    // In the second case the flat way is (-8, 6), 10 long, so the guide belongs at (1.2, 0.25,
    // 1.6).
    struct Case {
        Vector3 player, target;
    } cases[] = {{{0, 0, 0}, {0, 0, 10}}, {{2, 3, 1}, {-6, -1, 7}}, {{5, 0, 5}, {5, 9, -20}}};
    for (const Case& c : cases) {
        TestWorld world;
        engine::Transform& player = world.Create("Player").transform();
        player.SetPosition(c.player);
        engine::Transform& target = world.Create("Target").transform();
        target.SetPosition(c.target);
        GameObject& o = world.Create("Guide");
        // The height is one that no player or target has, so a guide that took over theirs would
        // be noticed.
        o.transform().SetPosition({0.0f, 0.25f, 0.0f});
        auto& guide = o.AddComponent<Guide>();
        guide.player = &player;
        guide.ShowGuid(target);
        world.Step();
        const Vector3 at = o.transform().position();
        EXPECT_NEAR(at.y, 0.25f, 1e-5f);
        // Leaves out the height, for x and z alone decide where the guide stands.
        const engine::Vector2 flat{at.x - c.player.x, at.z - c.player.z};
        const engine::Vector2 way = engine::Vector2(c.target.x - c.player.x, c.target.z - c.player.z).Normalized();
        EXPECT_NEAR(flat.Magnitude(), 1.0f, 1e-4f);
        // Together with the length of one, a dot product of one means that the two flat directions
        // are the same.
        EXPECT_NEAR(engine::Vector2::Dot(flat, way), 1.0f, 1e-4f);
        // The direction here is the full one, heights included, and is taken from the player, not
        // from the guide. A dot above 0.9999 allows an error of about 0.8 degrees.
        EXPECT_GT(Vector3::Dot(o.transform().forward(), (c.target - c.player).Normalized()), 0.9999f);
        world.StepSeconds(0.6);
        EXPECT_EQ(o.transform().localScale(), Vector3::one) << "grown in scaleTime";
    }
}

TEST(Guide, ShrinksAwayOnceThePlayerIsNearAndWhenItsTargetIsGone) {
    TestWorld world;
    engine::Transform& player = world.Create("Player").transform();
    GameObject& targetObject = world.Create("Target");
    targetObject.transform().SetPosition({0.0f, 0.0f, 10.0f});
    GameObject& o = world.Create("Guide");
    auto& guide = o.AddComponent<Guide>();
    guide.player = &player;
    guide.ShowGuid(targetObject.transform());
    world.StepSeconds(1.0);
    // Leaves 2 units between the player and the target at z = 10, near enough for the guide to go.
    player.SetPosition({0.0f, 0.0f, 8.0f});
    world.StepSeconds(2.0);
    EXPECT_LT(o.transform().localScale().x, 0.01f);

    player.SetPosition({0.0f, 0.0f, 0.0f});
    // The guide has shrunk, so moving the player back is joined by a new call to show it before
    // the second half begins.
    guide.ShowGuid(targetObject.transform());
    world.StepSeconds(1.0);
    ASSERT_EQ(o.transform().localScale(), Vector3::one);
    // The guide still refers to this target, and has to notice that it is gone and shrink by
    // itself.
    world.context().Destroy(targetObject);
    world.StepSeconds(1.0);
    EXPECT_EQ(o.transform().localScale(), Vector3::zero);
}

TEST(MsgTips, TheScaleFollowsTheInverseSquareUpToItsLargestAndIsNothingBeyondMaxDis) {
    TestWorld world;
    auto& tips = world.Create("Tip").AddComponent<MsgTips>();
    // Follows 0.2 / d², at most 0.05: the limit is met at 2, 2.5 gives 0.2 / 6.25 = 0.032, and 3
    // still counts while 3.0001 gives nothing. At 0, where the quotient has no value, the limit
    // holds.
    const struct {
        float distance, scale;
    } cases[] = {{0.0f, 0.05f}, {1.0f, 0.05f}, {2.0f, 0.05f}, {2.5f, 0.032f}, {3.0f, 0.2f / 9.0f}, {3.0001f, 0.0f}};
    for (const auto& c : cases) EXPECT_NEAR(tips.Calculate(c.distance), c.scale, 1e-6f) << "at " << c.distance;
}

// The tip's board stands at its anchor facing the camera's way, and its scale settles on the one for the
// distance; without a target of its own it measures to the scene's player.
TEST(MsgTips, TheBoardSitsAtItsAnchorFacingTheCameraAndSettlesOnItsScale) {
    TestWorld world;
    engine::Camera& camera = MainCamera(world);
    GameObject& tip = world.Create("Tip");
    engine::Transform& anchor = world.Create("TipPos", tip).transform();
    anchor.SetLocalPosition({0.0f, 2.0f, 0.0f});
    GameObject& board = world.Create("Board", tip);
    // Starts from nothing, so the first scale reached is due to the component.
    board.transform().SetLocalScale(Vector3::zero);
    engine::Transform& player = world.Create("Player").transform();
    // A static that outlives this world, hence the reset in the last line; otherwise a later test
    // would begin with this player still set.
    HintPlayer::transform = &player;
    auto& tips = tip.AddComponent<MsgTips>();
    tips.UI = &board.transform();
    tips.uiPos = &anchor;
    // The board grows to 0.032, then to the limit of 0.05, then shrinks to 0. The distance runs
    // from the tip and not from its raised anchor, which at 2.5 would be 3.2 away and already give
    // zero.
    for (float d : {2.5f, 1.0f, 4.0f}) {
        player.SetPosition({d, 0.0f, 0.0f});
        world.StepSeconds(2.0);
        EXPECT_NEAR(board.transform().localScale().x, tips.Calculate(d), 1e-4f) << "at " << d;
    }
    EXPECT_EQ(board.transform().position(), anchor.position());
    EXPECT_GT(Vector3::Dot(board.transform().forward(), camera.transform().forward()), 0.9999f);
    HintPlayer::transform.Reset();
}

namespace {

// A marker with its tip as the level template builds it, and a player to walk into it.
struct MarkWorld {
    // The data manager must exist before a test stores a key or activates a mark.
    MarkWorld() {
        world.context().scene().SetName("Game");
        world.Create("Data").AddComponent<DataManager>();
        MainCamera(world);
    }
    // Returns the mark inactive, so that a test can store its key before the component wakes and
    // reads it. The object's name is that key.
    GameObject& Mark(const char* name) {
        GameObject& mark = world.Create(name);
        mark.SetActive(false);
        // A trigger reports what enters without stopping it, so a walker can be put inside. It
        // reaches 0.7 units from the centre along x and z.
        mark.AddComponent<engine::BoxCollider>(Vector3{1.4f, 3.0f, 1.4f}).SetTrigger(true);
        GameObject& board = world.Create("Tip", mark);
        auto& tips = mark.AddComponent<MsgTips>();
        tips.UI = &board.transform();
        tips.uiPos = &mark.transform();
        mark.AddComponent<ArrowMark>();
        return mark;
    }
    // Starts at z = -6, well outside a mark at the origin, so that moving it there later counts as
    // entering. The tag doubles as the object's name.
    GameObject& Walker(const char* tag) {
        GameObject& o = world.Create(tag);
        o.SetTag(tag);
        o.transform().SetPosition({0.0f, 0.0f, -6.0f});
        o.AddComponent<engine::CharacterMover>();
        return o;
    }
    // Reads the tip's own flag, which stays true below an inactive mark unless the tip itself was
    // switched off.
    static bool TipShown(GameObject& mark) { return mark.transform().Find("Tip")->gameObject().activeSelf(); }

    TestWorld world;
};

}  // namespace

TEST(ArrowMark, ItsThreeStoredStatesDecideWhetherItShows) {
    MarkWorld w;
    DataManager::SetKey("Shown", 1);
    DataManager::SetKey("Reached", 0);
    // No key is stored for this one. Its value reads as -1, and it is hidden like the one stored
    // as 0.
    GameObject& absent = w.Mark("Absent");
    GameObject& shown = w.Mark("Shown");
    GameObject& reached = w.Mark("Reached");
    for (GameObject* m : {&absent, &shown, &reached}) m->SetActive(true);
    EXPECT_FALSE(absent.activeSelf());
    EXPECT_FALSE(MarkWorld::TipShown(absent));
    EXPECT_TRUE(shown.activeSelf());
    EXPECT_TRUE(MarkWorld::TipShown(shown));
    EXPECT_FALSE(reached.activeSelf());
    EXPECT_FALSE(MarkWorld::TipShown(reached));
    // A stored 0 or 1 would show up here, so waking the mark has left the missing key missing.
    EXPECT_EQ(DataManager::GetKey("Absent"), -1) << "looking does not store anything";
}

TEST(ArrowMark, ThePlayerWalkingInStoresZeroAndHidesMarkAndTipButOthersPassThrough) {
    MarkWorld w;
    DataManager::SetKey("Mark", 1);
    GameObject& mark = w.Mark("Mark");
    mark.SetActive(true);
    w.world.Step(2);
    GameObject& crate = w.Walker("Untagged");
    // Lets the crate be known to the physics outside the box before it is moved in.
    w.world.Step(2);
    crate.transform().SetPosition(Vector3::zero);
    w.world.Step(3);
    EXPECT_TRUE(mark.activeSelf());
    EXPECT_EQ(DataManager::GetKey("Mark"), 1);

    // The temporary string lives until the whole statement is done, so the pointer is good
    // throughout the call.
    GameObject& player = w.Walker(std::string(NameCode::Player).c_str());
    w.world.Step(2);
    player.transform().SetPosition(Vector3::zero);
    w.world.Step(3);
    // The crate is still in the box, so it is the tag of the newcomer that makes the difference.
    EXPECT_FALSE(mark.activeSelf());
    EXPECT_FALSE(MarkWorld::TipShown(mark));
    EXPECT_EQ(DataManager::GetKey("Mark"), 0);
}

TEST(ArrowMark, BobsToItsHeightAndSpinsAboutItsUpAxis) {
    MarkWorld w;
    DataManager::SetKey("Mark", 1);
    GameObject& mark = w.Mark("Mark");
    mark.SetActive(true);
    // The start takes a step of its own, so the seconds below are counted from the beginning of
    // the motion.
    w.world.Step();
    w.world.StepSeconds(1.0);
    // One second up and one second down make a full bob, while the mark turns about 10 degrees in
    // the first of them.
    EXPECT_NEAR(mark.transform().position().y, ArrowMark::kBobHeight, 1e-3f);
    EXPECT_NEAR(mark.transform().eulerAngles().y, 10.0f, 0.5f);
    w.world.StepSeconds(1.0);
    EXPECT_NEAR(mark.transform().position().y, 0.0f, 1e-3f) << "and back down";
}

TEST(ArrowMark, WithoutADataManagerItStaysHiddenAndNothingIsThrown) {
    // A bare world without a data manager, so the mark has nowhere to read its state from and
    // switches itself off.
    TestWorld world;
    GameObject& mark = world.Create("Mark");
    mark.SetActive(false);
    mark.AddComponent<ArrowMark>();
    engine::LogCapture log;
    mark.SetActive(true);
    EXPECT_FALSE(mark.activeSelf());
    EXPECT_TRUE(log.Lines(engine::LogLevel::Error).empty());
}

TEST(WorldUIFollowObj, EachPhysicsStepPutsTheElementAtItsAnchorFacingTheCamerasWay) {
    TestWorld world;
    engine::Camera& camera = MainCamera(world);
    engine::Transform& anchor = world.Create("Anchor").transform();
    anchor.SetPosition({3.0f, 2.0f, 1.0f});
    engine::Transform& ui = world.Create("Sign").transform();
    auto& follow = world.Create("Follow").AddComponent<WorldUIFollowObj>();
    follow.UI = &ui;
    follow.UIPos = &anchor;
    // Several frames, so that at least one physics step falls among them.
    world.Step(3);
    // The test never sets this field; the component found the main camera on its own.
    EXPECT_EQ(follow.camTrans.Get(), &camera.transform());
    EXPECT_EQ(ui.position(), anchor.position());
    EXPECT_GT(Vector3::Dot(ui.forward(), camera.transform().forward()), 0.9999f);
    // The anchor is turned as well, not just the element placed on it.
    EXPECT_GT(Vector3::Dot(anchor.forward(), camera.transform().forward()), 0.9999f);
}

// A tall screen keeps a band clear at the top and the bottom; the platform's own insets win where larger.
TEST(SafeArea, KeepsClearOfTallScreensEdgesAndOfReportedInsets) {
    TestWorld world;
    GameObject& area = world.Create("SafeArea");
    auto& rect = area.AddComponent<engine::RectTransform>();
    auto& safe = area.AddComponent<SafeArea>();
    auto& screen = world.context().Service<engine::Screen>();
    // At 16:9 no band is kept, so the anchors span the whole screen from 0 to 1.
    screen.Set(1080, 1920);
    world.Step();
    EXPECT_EQ(rect.anchorMin(), engine::Vector2(0.0f, 0.0f));
    EXPECT_EQ(rect.anchorMax(), engine::Vector2(1.0f, 1.0f));
    // 2520 / 1080 is about 2.33, tall enough for the bands. The change is picked up in the next
    // step.
    screen.Set(1080, 2520);
    world.Step();
    EXPECT_NEAR(rect.anchorMax().y, 1.0f - SafeArea::kTallTop, 1e-6f);
    EXPECT_NEAR(rect.anchorMin().y, SafeArea::kTallBottom, 1e-6f);
    // Insets are in pixels and the anchors are fractions: 252 / 2520 = 0.1 puts the top at 0.9,
    // and 54 / 1080 = 0.05 moves the left edge in.
    safe.top = 252.0f;
    safe.left = 54.0f;
    world.Step();
    EXPECT_NEAR(rect.anchorMax().y, 0.9f, 1e-6f);
    EXPECT_NEAR(rect.anchorMin().x, 0.05f, 1e-6f);
}
