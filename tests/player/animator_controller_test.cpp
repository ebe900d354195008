/*
 * Exercises the installing of clip events: a message goes through AnimatorController onto an
 * animation clip, and when an animator plays that clip, the receiver beside the animator runs its
 * matching action. Two things are watched side by side, the events the clip carries and its record
 * in the static aniEvent_Dic, because they have to agree for duplicates to be recognised. Clips
 * are shared between characters, so what one character installs is also met by the others.
 * Refusals show only in the log, which the tests read back line by line. The last test builds two
 * contexts in turn, because the static list outlives any one of them.
 */
#include "player/animator_controller.h"

#include <gtest/gtest.h>

#include <limits>
#include <utility>

#include "character_rig.h"
#include "framework/ani_event_code.h"
#include "framework/name_code.h"
#include "platform/core/debug.h"
#include "support/test_world.h"

using player_test::Character;
using player_test::CharacterContent;
using testing_support::TestWorld;

namespace {

// Looks the clip up by address, not by name, because two clips may both be called "Attack". Gives
// nullptr when nothing is recorded for the clip. The pointer leads into aniEvent_Dic itself, so
// fetch it again after an install or a clearing.
const ClipEventRecord* RecordOf(const engine::AnimationClip& clip) {
    for (const auto& record : AnimatorController::aniEvent_Dic)
        if (record.clip.Get() == &clip) return &record;
    return nullptr;
}

// Each test gets a new world and new clips. The order of the members matters: the world is built
// first and destroyed last, and the capture starts after the content is built.
class ClipEventInstall : public testing::Test {
protected:
    // 1/64 s is exact in binary, so frame times add up without rounding and the frame in which an
    // event falls due can be counted by hand.
    TestWorld world{1.0 / 64.0};
    CharacterContent content;
    engine::LogCapture capture;
};

}  // namespace

// Installs the same message twice, then counts shots over two passes of the clip. A duplicate on
// the clip would show as two shots in one pass.
TEST_F(ClipEventInstall, ASecondInstallAddsNothingAndTheEventFiresOncePerPass) {
    Character<PlayerAnimationController> ninja(world.context(), content.controller);
    int shots = 0;
    ninja.receiver->playerShootAction = [&] { ++shots; };
    const AniEventMessage shoot(0.1f, AniEventCode::PlayerShoot);
    AnimatorController::AddAnimatorEvent(ninja.animator, NameCode::Ani_Attack, shoot);
    AnimatorController::AddAnimatorEvent(ninja.animator, NameCode::Ani_Attack, shoot);
    EXPECT_EQ(content.attack->events().size(), 1u);
    // An ASSERT, because the next line dereferences the record.
    ASSERT_NE(RecordOf(*content.attack), nullptr);
    EXPECT_EQ(RecordOf(*content.attack)->messages, std::vector<AniEventMessage>{shoot});

    ninja.wrapper->SetAttack(true);  // attack after attack: the clip plays again at each of its ends
    world.Step(7);                   // the first frame enters the attack state, the next six play 6/64 s of it
    EXPECT_EQ(shots, 0);
    // Seven frames played make 7/64 = 0.109 s, the first moment past the event at 0.1 s; after six
    // it was 0.094 s.
    world.Step(1);
    EXPECT_EQ(shots, 1);
    // Frame 60 is reached here. A pass takes 37 frames from one entry to the next (1, then 38), so
    // a third would not begin before frame 75 and exactly two shots are due.
    world.Step(52);  // one more pass, which began in frame 38
    EXPECT_EQ(shots, 2);
    EXPECT_TRUE(capture.Lines().empty());
}

// The event sits once on the shared clip, yet each animator that plays the clip delivers it to the
// receiver on its own model. The second enemy's install therefore has to add nothing, or both
// enemies would strike twice.
TEST_F(ClipEventInstall, EnemiesSharingAClipEachReceiveItThroughTheirOwnReceivers) {
    Character<EnemyAnimationController> first(world.context(), content.controller, "EnemyA");
    Character<EnemyAnimationController> second(world.context(), content.controller, "EnemyB");
    int firstHits = 0;
    int secondHits = 0;
    first.receiver->secondTypeEnemyAttackAction = [&] { ++firstHits; };
    second.receiver->secondTypeEnemyAttackAction = [&] { ++secondHits; };
    const AniEventMessage attack(0.25f, AniEventCode::SecondTypeEnemyAttack);
    AnimatorController::AddAnimatorEvent(first.animator, NameCode::Ani_Attack, attack);
    // False means that this clip already has the message on record. The check leaves the clip as
    // it was, which the count of one below confirms.
    EXPECT_FALSE(AnimatorController::AddAnimationEventToDic(content.attack, attack));  // what the second one meets
    AnimatorController::AddAnimatorEvent(second.animator, NameCode::Ani_Attack, attack);
    EXPECT_EQ(content.attack->events().size(), 1u);

    first.wrapper->SetAttack(true);
    second.wrapper->SetAttack(true);
    // 19 of the 20 frames play the clip, 19/64 = 0.297 s: past the event at 0.25 s and short of
    // the clip's end at 0.533 s, so one hit each.
    world.Step(20);
    EXPECT_EQ(firstHits, 1);
    EXPECT_EQ(secondHits, 1);
}

struct LengthCase {
    float extra;  // seconds beyond the clip's length
    bool installed;
};

// Adds a parameter to the fixture above, so that each length case runs with its own world, clips
// and log.
class ClipEventLength : public ClipEventInstall, public testing::WithParamInterface<LengthCase> {};

// The limit is inclusive: an event exactly at the clip's length is taken, and 0.001 s more is
// refused. A refused event must leave neither an event on the clip nor a record, or a later valid
// install could be misjudged.
TEST_P(ClipEventLength, ATimeUpToTheClipsLengthIsInstalledAndALongerOneRefused) {
    Character<PlayerAnimationController> ninja(world.context(), content.controller);
    const float length = content.attack->length();
    AnimatorController::AddAnimatorEvent(ninja.animator, "Attack",
                                         AniEventMessage(length + GetParam().extra, AniEventCode::PlayerShoot));
    EXPECT_EQ(content.attack->events().size(), GetParam().installed ? 1u : 0u);
    EXPECT_EQ(RecordOf(*content.attack) != nullptr, GetParam().installed);
    if (GetParam().installed) {
        EXPECT_TRUE(capture.Lines().empty());
    } else {
        // The first line gives the clip's name and its length, not the time asked for: 32/60 as a
        // float prints as 0.53333336, while the refused time is about 0.5343.
        EXPECT_EQ(capture.Lines(), (std::vector<std::string>{"Attack---------Time:  0.53333336",
                                                             "传入的时间比AnimationClip的动画时间长"}));
    }
}

// The case names go by index, so they have to follow the order of the values: 0 is the full
// length, 1 is 0.2 s short of it, 2 is 0.001 s over.
INSTANTIATE_TEST_SUITE_P(Times, ClipEventLength,
                         testing::Values(LengthCase{0.0f, true}, LengthCase{-0.2f, true}, LengthCase{0.001f, false}),
                         [](const auto& p) { return p.index == 0   ? "Equal"
                                                    : p.index == 1 ? "Shorter"
                                                                   : "Longer"; });

// NaN belongs with the negative times because every ordered comparison with it is false. A check
// written as time < 0 would let it through, and so would one for a time greater than the length.
TEST_F(ClipEventInstall, ATimeBeforeTheClipsStartIsRefusedAndNotRecorded) {
    Character<PlayerAnimationController> ninja(world.context(), content.controller);
    const std::pair<float, const char*> cases[] = {
        {-0.001f, "Attack: the clip event PlayerShoot at -0.001 s lies before the start of the clip"},
        {std::numeric_limits<float>::quiet_NaN(),
         "Attack: the clip event PlayerShoot at nan s lies before the start of the clip"},
    };
    for (const auto& [time, line] : cases) {
        // Emptied for each case, so that the comparison below sees the one line of this case
        // alone.
        capture.Clear();
        AnimatorController::AddAnimatorEvent(ninja.animator, "Attack",
                                             AniEventMessage(time, AniEventCode::PlayerShoot));
        EXPECT_EQ(capture.Lines(), std::vector<std::string>{line});
    }
    EXPECT_TRUE(content.attack->events().empty());
    EXPECT_EQ(RecordOf(*content.attack), nullptr);
    AnimatorController::AddAnimatorEvent(ninja.animator, "Attack", AniEventMessage(0.0f, AniEventCode::PlayerShoot));
    EXPECT_EQ(content.attack->events().size(), 1u);  // the start itself is a valid time
}

// Four ways to find no clip: wrong case, a mere prefix, an animator without a controller, and no
// animator at all. Each is logged once and otherwise does nothing, hence the four equal lines.
TEST_F(ClipEventInstall, AClipIsFoundOnlyByItsExactName) {
    Character<PlayerAnimationController> ninja(world.context(), content.controller);
    engine::GameObject& bare = world.Create("Bare");
    auto& noController = bare.AddComponent<engine::Animator>();
    const AniEventMessage shoot(0.1f, AniEventCode::PlayerShoot);

    AnimatorController::AddAnimatorEvent(ninja.animator, "attack", shoot);
    AnimatorController::AddAnimatorEvent(ninja.animator, "Attac", shoot);
    AnimatorController::AddAnimatorEvent(&noController, "Attack", shoot);
    AnimatorController::AddAnimatorEvent(nullptr, "Attack", shoot);
    EXPECT_EQ(capture.Lines(), std::vector<std::string>(4, "The clip is null!!!"));
    EXPECT_TRUE(content.attack->events().empty());
    EXPECT_EQ(AnimatorController::GetAnimationClip(ninja.animator, "Attack"), content.attack);
}

// The lookup goes by the clip's name and not the state's: the twin sits in the state "HeavyAttack"
// but is itself called "Attack". Its state is added after the original's, so the original wins.
TEST_F(ClipEventInstall, TheFirstClipOfTheNameInControllerOrderIsChosen) {
    auto twin = player_test::Clip("Attack", 2.0f, false);
    content.controller->AddState("HeavyAttack", twin);
    Character<PlayerAnimationController> ninja(world.context(), content.controller);
    EXPECT_EQ(AnimatorController::GetAnimationClip(ninja.animator, "Attack"), content.attack);
    // 1.5 s would fit the twin's 2 s but not the first clip's 0.533 s, so a search that went on to
    // a clip long enough would put the event on the twin.
    AnimatorController::AddAnimatorEvent(ninja.animator, "Attack", AniEventMessage(1.5f, AniEventCode::PlayerShoot));
    EXPECT_TRUE(twin->events().empty());  // refused: the first "Attack" is too short
}

// The player's and the enemy's events live on the same clip, and both animators pass over both of
// them. The enemy's message is installed twice to show that duplicates are still recognised once a
// clip has several messages.
TEST_F(ClipEventInstall, TwoKindsOfCharacterSharingOneClipBothGetTheirEvents) {
    Character<PlayerAnimationController> ninja(world.context(), content.controller);
    Character<EnemyAnimationController> enemy(world.context(), content.controller, "Enemy_FourthType");
    std::vector<std::string> calls;
    ninja.receiver->playerBeHurtFinishAction = [&] { calls.push_back("ninja"); };
    enemy.receiver->fourthTypeEnemyBeHurtAction = [&] { calls.push_back("enemy"); };
    AnimatorController::AddAnimatorEvent(ninja.animator, NameCode::Ani_BeHurt,
                                         AniEventMessage(0.6f, AniEventCode::PlayerBeHurtFinish));
    AnimatorController::AddAnimatorEvent(enemy.animator, NameCode::Ani_BeHurt,
                                         AniEventMessage(0.8f, AniEventCode::FourthTypeEnemyBeHurtFinish));
    AnimatorController::AddAnimatorEvent(enemy.animator, NameCode::Ani_BeHurt,
                                         AniEventMessage(0.8f, AniEventCode::FourthTypeEnemyBeHurtFinish));
    ASSERT_EQ(content.beHurt->events().size(), 2u);
    ASSERT_NE(RecordOf(*content.beHurt), nullptr);
    EXPECT_EQ(RecordOf(*content.beHurt)->messages.size(), 2u);

    ninja.wrapper->OnBeHurt();
    enemy.wrapper->SetTrigger(NameCode::Ani_BeHurt);
    // 64 frames last 1 s, enough to pass 0.6 s and then 0.8 s, which fixes the order of the calls.
    world.Step(64);
    // Each receiver answers only its own event; the other name has no action there.
    EXPECT_EQ(calls, (std::vector<std::string>{"ninja", "enemy"}));
}

// A message counts as a duplicate only if its time matches too. The same code at another time is
// added beside the first, and since the clip is shared, it also reaches the character that
// installed just one.
TEST_F(ClipEventInstall, OneNameAtASecondTimeIsInstalledWithAWarning) {
    Character<EnemyAnimationController> first(world.context(), content.controller, "Enemy_ThirdType");
    Character<EnemyAnimationController> second(world.context(), content.controller, "Enemy_ThirdType");
    int throws = 0;
    first.receiver->thirdTypeEnemyAttackAction = [&] { ++throws; };
    AnimatorController::AddAnimatorEvent(first.animator, NameCode::Ani_Shoot,
                                         AniEventMessage(0.25f, AniEventCode::ThirdTypeEnemyAttack));
    EXPECT_TRUE(capture.Lines().empty());
    AnimatorController::AddAnimatorEvent(second.animator, NameCode::Ani_Shoot,
                                         AniEventMessage(0.375f, AniEventCode::ThirdTypeEnemyAttack));
    EXPECT_EQ(content.shoot->events().size(), 2u);
    EXPECT_EQ(
        capture.Lines(engine::LogLevel::Warning),
        std::vector<std::string>{
            "Shoot: the clip event ThirdTypeEnemyAttack at 0.375 s joins the one at 0.25 s; it will fire at both"});

    first.animator->Play(NameCode::Ani_Shoot);
    world.Step(32);
    // One pass over 0.25 s and 0.375 s gives two throws for the first enemy, although the second
    // time was installed through the other enemy.
    EXPECT_EQ(throws, 2);
}

// Clearing has to drop the record together with the events. If the record stayed, the install that
// follows would be taken for a duplicate and the clip would remain without its event.
TEST_F(ClipEventInstall, ClearingRemovesTheEventsAndLetsThemBeInstalledAgain) {
    Character<PlayerAnimationController> ninja(world.context(), content.controller);
    const AniEventMessage shoot(0.1f, AniEventCode::PlayerShoot);
    const AniEventMessage hurt(0.6f, AniEventCode::PlayerBeHurtFinish);
    AnimatorController::AddAnimatorEvent(ninja.animator, "Attack", shoot);
    AnimatorController::AddAnimatorEvent(ninja.animator, "BeHurt", hurt);

    AnimatorController::ClearAllClipEvent(ninja.animator);
    EXPECT_TRUE(content.attack->events().empty());
    EXPECT_TRUE(content.beHurt->events().empty());
    // One line for the whole animator, however many clips it clears.
    EXPECT_EQ(capture.Lines(), std::vector<std::string>{"Clear All Clip Event!"});

    AnimatorController::AddAnimatorEvent(ninja.animator, "Attack", shoot);
    EXPECT_EQ(content.attack->events().size(), 1u);
    AnimatorController::ClearClipEvent(content.attack);
    // Null is accepted and changes nothing.
    AnimatorController::ClearClipEvent(nullptr);
    EXPECT_TRUE(content.attack->events().empty());
}

// An animator that bound its clips while "Blade" was missing does not move a blade created later
// until it binds again. The install brings that about, so the key at time 0 reaches the new blade.
TEST_F(ClipEventInstall, InstallingRebindsTheAnimator) {
    content.attack->AddPositionKey("Blade", 0.0f, {0, 2, 0});
    Character<PlayerAnimationController> ninja(world.context(), content.controller);
    world.Step();  // bound while the blade is missing
    engine::Transform& blade = world.Create("Blade", *ninja.model).transform();
    AnimatorController::AddAnimatorEvent(ninja.animator, "Attack", AniEventMessage(0.1f, AniEventCode::PlayerShoot));
    ninja.wrapper->SetAttack(true);
    world.Step(3);
    EXPECT_EQ(blade.localPosition(), (engine::Vector3{0, 2, 0}));
}

// Sets a clip that dies with its context against one that outlives it. The dead clip's record has
// to go, while the survivor's must stay, because that clip still carries its event and would
// otherwise get a second one.
TEST(ClipEventRecordAcrossContexts, ANewContextRecordsNothingOfTheLastOne) {
    const AniEventMessage shoot(0.1f, AniEventCode::PlayerShoot);
    CharacterContent shared;  // a clip asset that outlives the first context
    {
        TestWorld first;
        CharacterContent own;
        Character<PlayerAnimationController> ninja(first.context(), own.controller);
        Character<PlayerAnimationController> guard(first.context(), shared.controller, "Guard");
        AnimatorController::AddAnimatorEvent(ninja.animator, "Attack", shoot);
        AnimatorController::AddAnimatorEvent(guard.animator, "Attack", shoot);
        EXPECT_EQ(AnimatorController::aniEvent_Dic.size(), 2u);
    }

    TestWorld second;
    // An ASSERT, because the next line reads element 0.
    ASSERT_EQ(AnimatorController::aniEvent_Dic.size(), 1u) << "only the clip that still exists is remembered";
    EXPECT_EQ(AnimatorController::aniEvent_Dic[0].clip.Get(), shared.attack.get());
    Character<PlayerAnimationController> guard(second.context(), shared.controller, "Guard");
    AnimatorController::AddAnimatorEvent(guard.animator, "Attack", shoot);
    EXPECT_EQ(shared.attack->events().size(), 1u) << "the clip already carries the event: it is not added twice";

    CharacterContent fresh;
    // New clips under the old names start without a record: the name "Attack" alone must not make
    // the install look like a duplicate.
    Character<PlayerAnimationController> ninja(second.context(), fresh.controller);
    AnimatorController::AddAnimatorEvent(ninja.animator, "Attack", shoot);
    EXPECT_EQ(fresh.attack->events().size(), 1u);
}
