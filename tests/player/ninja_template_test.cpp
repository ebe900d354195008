/*
 * Instantiates the ninja and dart templates and checks that they carry what the player code looks
 * for: components, tags, animator parameters, clip events and collider sizes. Most tests build a
 * BareWorld, so a template is examined with nothing else around it; the last one needs a playing
 * level and takes a NinjaWorld. The ninja comes out inactive, and its clip events exist only once
 * it has been activated and a frame has run. The bad-input tests take one piece away, then read a
 * LogCapture for the message and check that the ninja keeps working.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/dart_templates.h"
#include "content/game_templates.h"
#include "content/ninja_template.h"
#include "framework/name_code.h"
#include "level/file/level_message.h"
#include "level/file/level_template_catalog.h"
#include "ninja_world.h"
#include "platform/anim/animator.h"
#include "platform/core/debug.h"
#include "platform/core/errors.h"
#include "platform/core/game_object.h"
#include "platform/physics/character_mover.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_effect.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "player/dart_enemy.h"
#include "player/dart_player.h"
#include "player/player_controller.h"
#include "props/base_rotation.h"
#include "support/test_world.h"

using engine::GameObject;
using testing_support::TestWorld;

namespace {

// The game's templates in a world with no scene: no pools, no level, no managers.
struct BareWorld {
    BareWorld() { RegisterGameTemplates(world.context(), catalog); }
    // Each call makes another ninja, owned by the world, so the reference must not outlive this
    // BareWorld.
    GameObject& Ninja() { return world.context().Instantiate(kNinjaTemplate); }

    // Both members are complete before the constructor's body runs, so registration always has a
    // ready context and catalog to fill.
    TestWorld world;
    LevelTemplateCatalog catalog;
};

// Gives the first event of the named clip. Null means either that no clip has the name or that the
// clip has no events, so callers assert on the result before reading it. The pointer leads into
// the clip's own event list and is good only while that list stays unchanged.
const engine::AnimationEvent* EventOf(const engine::AnimatorController& controller, std::string_view clip) {
    for (const auto& c : controller.clips())
        if (c->name() == clip && !c->events().empty()) return &c->events().front();
    return nullptr;
}

}  // namespace

TEST(NinjaTemplate, HoldsEverythingThePlayerControllerLooksFor) {
    BareWorld w;
    GameObject& ninja = w.Ninja();
    EXPECT_FALSE(ninja.activeSelf()) << "it waits for its joystick";
    EXPECT_TRUE(ninja.CompareTag(NameCode::Player));
    EXPECT_EQ(ninja.layer(), NameCode::LayerPlayer);
    EXPECT_NE(ninja.GetComponent<engine::CharacterMover>(), nullptr);
    EXPECT_NE(ninja.GetComponent<PlayerAnimationController>(), nullptr);
    const PlayerController& player = *ninja.GetComponent<PlayerController>();
    const engine::Transform* body = ninja.transform().Find("Model/Ninja");
    // An assertion that ends the test, since the lines below dereference the body.
    ASSERT_NE(body, nullptr);
    EXPECT_NE(body->gameObject().GetComponent<engine::SkinnedMeshRenderer>(), nullptr);
    // The argument true takes in inactive objects, which matters because the ninja has not been
    // activated. The minimum adds up as torso 1, head 1, tails 2 x 2 = 4, arms 2 and legs 2, which
    // makes 10.
    EXPECT_GE(body->gameObject().GetComponentsInChildren<engine::SkinnedMeshRenderer>(true).size(), 10u)
        << "torso, head, two tails of two pieces, two arms, two legs";
    EXPECT_NE(player.mat_PlayerIdel, player.mat_PlayerDead);
    EXPECT_TRUE(player.shootPoint);
    EXPECT_GT(player.shootPoint->localPosition().z, 0.3f) << "in front of the ninja, at the throwing hand";
    EXPECT_NE(ninja.GetComponentInChildren<engine::LineRenderer>(true), nullptr);
    EXPECT_TRUE(player.particle_TelePort);
    EXPECT_GT(player.m_Force, 0.0f);
    EXPECT_GT(player.moveTime, 0.0f);
    EXPECT_GT(player.playerHealth, 0);
}

TEST(NinjaTemplate, ItsAnimatorHasTheNamedParametersAndStatesAndClipsLongEnoughForTheirEvents) {
    BareWorld w;
    GameObject& ninja = w.Ninja();
    // The controller held by the player component, kept by reference: the events installed after
    // activation are read through this same object further down.
    const auto& controller = *ninja.GetComponent<PlayerController>()->m_Controller;
    struct Parameter {
        const char* name;
        engine::AnimatorParameterType type;
    };
    using engine::AnimatorParameterType;
    for (const Parameter p : {Parameter{"Run", AnimatorParameterType::Bool}, {"Attack", AnimatorParameterType::Bool},
                              {"Cheer", AnimatorParameterType::Bool}, {"BeHurt", AnimatorParameterType::Trigger},
                              {"BeIdel", AnimatorParameterType::Trigger}, {"BeRun", AnimatorParameterType::Trigger}}) {
        const int i = controller.FindParameter(p.name);
        // A missing parameter gives a negative index. The test must end here, because the cast to
        // size_t below would turn -1 into a huge index.
        ASSERT_GE(i, 0) << p.name;
        EXPECT_EQ(controller.parameters()[static_cast<std::size_t>(i)].type, p.type) << p.name;
    }
    for (const char* state : {"Idel", "Run", "Attack", "BeHurt", "Death", "Cheer"})
        EXPECT_GE(controller.FindState(state), 0) << state;
    EXPECT_EQ(controller.state(controller.defaultState()).name, "Idel");

    // Once started the ninja installs its two clip events.
    ninja.SetActive(true);
    // The installation belongs to the start-up, so a frame has to pass between activation and the
    // two lookups below.
    w.world.Step();
    const engine::AnimationEvent* shoot = EventOf(controller, "Attack");
    const engine::AnimationEvent* hurt = EventOf(controller, "BeHurt");
    ASSERT_NE(shoot, nullptr);
    ASSERT_NE(hurt, nullptr);
    EXPECT_EQ(shoot->functionName, "PlayerShoot");
    // The throw tests rely on this time: they expect the dart no sooner than 0.1 s after the stick
    // is let go.
    EXPECT_FLOAT_EQ(shoot->time, 0.1f);
    EXPECT_EQ(hurt->functionName, "PlayerBeHurtFinish");
    EXPECT_FLOAT_EQ(hurt->time, 0.6f);
}

TEST(DartTemplates, FlyStraightOnSolidSpheresAndSpinTheirModels) {
    BareWorld w;
    struct Case {
        std::string_view name;
        bool player;
    };
    // Carries the ordinary enemy dart's radius from its pass of the loop to the pass of the
    // biggest one. The order of the cases matters: with the biggest first it would be compared
    // with 0, and nearly every radius would pass.
    float enemyRadius = 0.0f;
    for (const Case c : {Case{NameCode::PoolDart_Player, true}, Case{NameCode::PoolDart_Enemy, false},
                         Case{NameCode::PoolDart_Enemy_Biggest, false}}) {
        GameObject& dart = w.world.context().Instantiate(c.name);
        const auto* body = dart.GetComponent<engine::RigidBody>();
        const auto* sphere = dart.GetComponent<engine::SphereCollider>();
        ASSERT_NE(body, nullptr) << c.name;
        ASSERT_NE(sphere, nullptr) << c.name;
        EXPECT_FALSE(body->useGravity()) << c.name;
        EXPECT_FALSE(sphere->isTrigger()) << c.name;
        EXPECT_NE(dart.GetComponentInChildren<BaseRotation>(), nullptr) << c.name;
        // Comparing presence with the flag checks both directions: the player's dart must have
        // Dart_Player and lack Dart_Enemy, and the enemies' darts the reverse.
        EXPECT_EQ(dart.GetComponent<Dart_Player>() != nullptr, c.player) << c.name;
        EXPECT_EQ(dart.GetComponent<Dart_Enemy>() != nullptr, !c.player) << c.name;
        EXPECT_EQ(dart.CompareTag(NameCode::Dart), c.player) << "only the player's dart is tagged \"Dart\"";
        if (c.name == NameCode::PoolDart_Enemy) enemyRadius = sphere->radius();
        if (c.name == NameCode::PoolDart_Enemy_Biggest) {
            // With an ordinary radius of 0.2, for example, the biggest dart would need more than
            // 0.28.
            EXPECT_GT(sphere->radius(), enemyRadius * 1.4f) << "the armoured enemy's is larger";
        }
    }
}

TEST(NinjaBadInput, AMissingClipOrPoolIsLoggedAndThePlayGoesOn) {
    BareWorld w;
    engine::LogCapture log;
    GameObject& ninja = w.Ninja();
    // An animator whose controller has no clips: the events find no clip to go into.
    auto empty = std::make_shared<engine::AnimatorController>("Empty");
    // The state has no clip, so the controller has something to play while its clip list stays
    // empty.
    empty->AddState("Idel", nullptr);
    // The controller is replaced in both places, the animator that plays it and the player
    // component that holds it, and before activation, because the events are installed at
    // start-up.
    ninja.GetComponentInChildren<engine::Animator>(true)->SetController(empty);
    PlayerController& player = *ninja.GetComponent<PlayerController>();
    player.m_Controller = empty;
    ninja.SetActive(true);
    w.world.Step();
    EXPECT_TRUE(log.Contains("The clip is null!!!"));

    // No pools in this world: the throw ends in the missing key's error, logged, and nothing else breaks.
    EXPECT_THROW(player.m_aniEvent->PlayerShoot(), engine::MissingKeyError);
    EXPECT_FALSE(player.m_dart);
    // Empties the capture so that the next checks can be met only by lines the message itself
    // causes.
    log.Clear();
    _AnimationEvent& receiver = *player.m_aniEvent.Get();
    receiver.gameObject().SendMessage("PlayerShoot");
    EXPECT_TRUE(log.Contains("MissingKeyError")) << "the clip event's callback ends with the error";
    EXPECT_TRUE(log.Contains("Dart_Player"));
    w.world.Step(5);
    EXPECT_TRUE(ninja.activeInHierarchy());
}

TEST(NinjaBadInput, ALevelWithoutAStartPointLeavesTheNinjaWhereItStandsAndSaysSo) {
    player_test::NinjaWorld w;
    // A place that differs from the yard's start point in both x and z (0 and -15), so a move to
    // the start would show.
    w.ninja().SetPosition({2.0f, 0.0f, 3.0f});
    // Takes away only the start point of the level in play; Init must cope without it and still
    // finish its other work.
    w.scene().levelManager->GetLevelMessage()->playerStartPos.Reset();
    engine::LogCapture log;
    w.player().Init();
    EXPECT_TRUE(log.Contains("no start point"));
    EXPECT_FLOAT_EQ(w.ninja().position().x, 2.0f);
    EXPECT_TRUE(w.player().m_JoyStick->enabled()) << "the rest of the reset is done";
}
