/*
 * Builds the ninja's motion: key-framed clips for its parts and the state machine that plays them.
 * Each clip function chains calls on a temporary ClipKeys and hands back the finished clip, which
 * MakeNinjaAnimatorController puts into a state and links to the others by fades and conditions.
 * The clips address body parts by path and start from the body's rest angles, so both must agree
 * with what NinjaBody::Build creates. Times in the clips are seconds, while exit times on
 * transitions are fractions of a clip.
 */
#include "content/ninja_animation.h"

#include <initializer_list>
#include <string>
#include <utility>

#include "content/ninja_body.h"
#include "framework/name_code.h"
#include "platform/anim/animation_clip.h"
#include "platform/math/quaternion.h"

using engine::AnimationClip;
using engine::AnimatorConditionMode;
using engine::Vector3;

namespace {

// These paths spell out the parent chain of object names that NinjaBody::Build creates below the
// model. Renaming or reparenting a part there needs the same change here, or its keys no longer
// name it.
constexpr const char* kHips = "Ninja";
constexpr const char* kHead = "Ninja/Head";
constexpr const char* kArmLeft = "Ninja/ArmLeft";
constexpr const char* kArmRight = "Ninja/ArmRight";
constexpr const char* kLegLeft = "Ninja/LegLeft";
constexpr const char* kLegRight = "Ninja/LegRight";
constexpr const char* kTailLeft = "Ninja/Head/TailLeft";
constexpr const char* kTailLeftEnd = "Ninja/Head/TailLeft/TailLeftEnd";
constexpr const char* kTailRight = "Ninja/Head/TailRight";
constexpr const char* kTailRightEnd = "Ninja/Head/TailRight/TailRightEnd";

// The rest pose the body is built in.
const Vector3 kArmLeftRest{0.0f, 0.0f, -8.0f};
// The body gives each arm a roll of side * 8 and the dart arm a pitch of -22 as well. With side 1
// that makes {-22, 0, 8} here, and with side -1 and no dart {0, 0, -8} for the left.
const Vector3 kArmRightRest{-22.0f, 0.0f, 8.0f};
// Left tail only: the body yaws a tail by side * -18, so side -1 gives 18. Tails() derives the
// right tail's -18 by mirroring.
const Vector3 kTailLeftRest{-22.0f, 18.0f, 0.0f};
const Vector3 kTailEndRest{-10.0f, 0.0f, 0.0f};

using Keys = std::initializer_list<std::pair<float, Vector3>>;

// Writes the keys of one clip: turns of a part (Euler angles) and heights of the hips.
class ClipKeys {
public:
    // Callers pass the data() of a NameCode constant, so that text has to end in a null character.
    ClipKeys(const char* name, float length, bool looping)
        : clip_(std::make_shared<AnimationClip>(name, length, looping)) {}

    // Each key is an absolute local turn that replaces the part's rest angles and is not added to
    // them. A part that should stay at rest therefore needs its rest angles as a key, not zeros,
    // unless zero is its rest.
    ClipKeys& Turn(const char* path, Keys keys) {
        for (const auto& [time, euler] : keys) clip_->AddRotationKey(path, time, engine::Quaternion::Euler(euler));
        return *this;
    }
    // Heights are absolute too. Sideways and forward offsets are written as zero, which matches
    // where the body places the hips, so a clip moves them only up and down.
    ClipKeys& HipHeight(std::initializer_list<std::pair<float, float>> keys) {
        for (const auto& [time, y] : keys) clip_->AddPositionKey(kHips, time, {0.0f, y, 0.0f});
        return *this;
    }
    // The right tail mirrors the left one (yaw the other way); the ends follow a beat later.
    ClipKeys& Tails(Keys left, Keys ends) {
        Turn(kTailLeft, left);
        // Pitch stays and yaw and roll change sign: a left key of {-22, 18, 0} becomes {-22, -18,
        // 0} on the right.
        for (const auto& [time, e] : left) clip_->AddRotationKey(kTailRight, time, engine::Quaternion::Euler(e.x, -e.y, -e.z));
        // Both ends take the same keys unmirrored. That looks symmetric only while the end keys
        // are pure pitch, as they are in each clip here; a yaw or roll would bend both ends to the
        // same side.
        Turn(kTailLeftEnd, ends);
        Turn(kTailRightEnd, ends);
        return *this;
    }
    // Returns a shared copy of the pointer, so the clip outlives the temporary builder at the end
    // of the chain.
    std::shared_ptr<AnimationClip> Done() { return clip_; }

private:
    std::shared_ptr<AnimationClip> clip_;
};

// Turns a left-side pose into its right-side twin, so arm poses are written once: {62, 0, -12}
// becomes {62, 0, 12}.
Vector3 Mirror(const Vector3& e) { return {e.x, -e.y, -e.z}; }

// A breathing loop. The moving parts have equal keys at 0 and 1.6 s, so the loop closes without a
// jump; keep the two in step when editing. The hips and legs get a single zero key, which states
// their pose here too. The tails reach their lowest pitch key at 0.8 s and their ends at 1.2 s,
// which gives the trailing sway.
std::shared_ptr<AnimationClip> Idel() {
    const float h = NinjaBody::kHipHeight;
    return ClipKeys(NameCode::Ani_Idel.data(), 1.6f, true)
        .HipHeight({{0.0f, h}, {0.8f, h - 0.015f}, {1.6f, h}})
        .Turn(kHips, {{0.0f, {}}})
        .Turn(kHead, {{0.0f, {}}, {0.8f, {4.0f, 0.0f, 0.0f}}, {1.6f, {}}})
        .Turn(kArmLeft, {{0.0f, kArmLeftRest}, {0.8f, {4.0f, 0.0f, -11.0f}}, {1.6f, kArmLeftRest}})
        .Turn(kArmRight, {{0.0f, kArmRightRest}, {0.8f, {-26.0f, 0.0f, 11.0f}}, {1.6f, kArmRightRest}})
        .Turn(kLegLeft, {{0.0f, {}}})
        .Turn(kLegRight, {{0.0f, {}}})
        .Tails({{0.0f, kTailLeftRest}, {0.8f, {-30.0f, 23.0f, 0.0f}}, {1.6f, kTailLeftRest}},
               {{0.0f, kTailEndRest}, {0.4f, {-3.0f, 0.0f, 0.0f}}, {1.2f, {-24.0f, 0.0f, 0.0f}}, {1.6f, kTailEndRest}})
        .Done();
}

std::shared_ptr<AnimationClip> Run() {
    // A quarter of the stride, 0.1125 s, so 4 * q lands on the clip's 0.45 s end. Changing the
    // length means changing it here and in the constructor call. The legs swap extremes at 2 * q,
    // while the hips rise twice per stride, at q and 3 * q, between those extremes. The hip
    // heights are plain numbers, so they do not follow kHipHeight. The head turns against the
    // hips: pitch 14 and -12, yaw 7 and -6, leaving the face almost steady.
    const float q = 0.45f / 4.0f;
    // Both poses are for the left arm. The right arm takes them mirrored and half a stride later,
    // so the two alternate.
    const Vector3 armBack{62.0f, 0.0f, -12.0f};
    const Vector3 armSwing{52.0f, 0.0f, -16.0f};
    return ClipKeys(NameCode::Ani_Run.data(), 0.45f, true)
        .HipHeight({{0.0f, 0.79f}, {q, 0.87f}, {2 * q, 0.79f}, {3 * q, 0.87f}, {4 * q, 0.79f}})
        .Turn(kHips, {{0.0f, {14.0f, 7.0f, 0.0f}}, {2 * q, {14.0f, -7.0f, 0.0f}}, {4 * q, {14.0f, 7.0f, 0.0f}}})
        .Turn(kHead, {{0.0f, {-12.0f, -6.0f, 0.0f}}, {2 * q, {-12.0f, 6.0f, 0.0f}}, {4 * q, {-12.0f, -6.0f, 0.0f}}})
        .Turn(kLegLeft, {{0.0f, {-44.0f, 0.0f, 0.0f}}, {2 * q, {40.0f, 0.0f, 0.0f}}, {4 * q, {-44.0f, 0.0f, 0.0f}}})
        .Turn(kLegRight, {{0.0f, {40.0f, 0.0f, 0.0f}}, {2 * q, {-44.0f, 0.0f, 0.0f}}, {4 * q, {40.0f, 0.0f, 0.0f}}})
        .Turn(kArmLeft, {{0.0f, armBack}, {2 * q, armSwing}, {4 * q, armBack}})
        .Turn(kArmRight, {{0.0f, Mirror(armSwing)}, {2 * q, Mirror(armBack)}, {4 * q, Mirror(armSwing)}})
        .Tails({{0.0f, {4.0f, 14.0f, 0.0f}}, {q, {-7.0f, 21.0f, 0.0f}}, {2 * q, {4.0f, 14.0f, 0.0f}},
                {3 * q, {-7.0f, 21.0f, 0.0f}}, {4 * q, {4.0f, 14.0f, 0.0f}}},
               {{0.0f, {-14.0f, 0.0f, 0.0f}}, {q, {10.0f, 0.0f, 0.0f}}, {2 * q, {-14.0f, 0.0f, 0.0f}},
                {3 * q, {10.0f, 0.0f, 0.0f}}, {4 * q, {-14.0f, 0.0f, 0.0f}}})
        .Done();
}

// A side-arm throw: the right arm winds back and out, whips forward through the release at 0.1 s (when the dart
// leaves the hand) and follows through across the body, the hips twisting with it and the left foot stepping in.
std::shared_ptr<AnimationClip> Attack() {
    // The parts share the beats 0.05 (wind-up), 0.1 (release) and 0.22 (follow-through), so moving
    // the release means moving its key in every track, and the game's dart timing with it. The
    // head yaws against the hips, -24 to their 28 in the wind-up, to keep facing the target side.
    // First and last poses are the rest pose, which lets the clip fade into idel smoothly.
    const float h = NinjaBody::kHipHeight;
    return ClipKeys(NameCode::Ani_Attack.data(), 0.45f, false)
        .HipHeight({{0.0f, h}, {0.1f, h - 0.04f}, {0.22f, h - 0.03f}, {0.45f, h}})
        .Turn(kHips, {{0.0f, {}}, {0.05f, {0.0f, 28.0f, 0.0f}}, {0.1f, {8.0f, -18.0f, 0.0f}},
                      {0.22f, {10.0f, -26.0f, 0.0f}}, {0.45f, {}}})
        .Turn(kHead, {{0.0f, {}}, {0.05f, {0.0f, -24.0f, 0.0f}}, {0.1f, {0.0f, 14.0f, 0.0f}},
                      {0.22f, {-4.0f, 20.0f, 0.0f}}, {0.45f, {}}})
        .Turn(kArmRight, {{0.0f, kArmRightRest}, {0.05f, {40.0f, 0.0f, 38.0f}}, {0.1f, {-72.0f, 0.0f, -10.0f}},
                          {0.22f, {-44.0f, 12.0f, -20.0f}}, {0.45f, kArmRightRest}})
        .Turn(kArmLeft, {{0.0f, kArmLeftRest}, {0.05f, {-34.0f, 0.0f, -22.0f}}, {0.1f, {36.0f, 0.0f, -16.0f}},
                         {0.22f, {30.0f, 0.0f, -12.0f}}, {0.45f, kArmLeftRest}})
        .Turn(kLegLeft, {{0.0f, {}}, {0.05f, {-10.0f, 0.0f, 0.0f}}, {0.1f, {-30.0f, 0.0f, 0.0f}},
                         {0.22f, {-24.0f, 0.0f, 0.0f}}, {0.45f, {}}})
        .Turn(kLegRight, {{0.0f, {}}, {0.05f, {8.0f, 0.0f, 0.0f}}, {0.1f, {20.0f, 0.0f, 0.0f}},
                          {0.22f, {16.0f, 0.0f, 0.0f}}, {0.45f, {}}})
        .Tails({{0.0f, kTailLeftRest}, {0.05f, {-14.0f, 32.0f, 0.0f}}, {0.1f, {-30.0f, 6.0f, 0.0f}},
                {0.22f, {-26.0f, 10.0f, 0.0f}}, {0.45f, kTailLeftRest}},
               {{0.0f, kTailEndRest}, {0.1f, {12.0f, 0.0f, 0.0f}}, {0.22f, {-24.0f, 0.0f, 0.0f}}, {0.45f, kTailEndRest}})
        .Done();
}

// Knocked back: the body snaps back with the head thrown up and the arms flung forward, then gathers itself.
std::shared_ptr<AnimationClip> BeHurt() {
    // The jolt peaks at 0.08 s in each track, and the rest of the clip eases back to the rest
    // pose. The legs are already at zero by 0.6 s and need no later key.
    const float h = NinjaBody::kHipHeight;
    return ClipKeys(NameCode::Ani_BeHurt.data(), 0.7f, false)
        .HipHeight({{0.0f, h}, {0.08f, h + 0.05f}, {0.3f, h + 0.02f}, {0.6f, h}, {0.7f, h}})
        .Turn(kHips, {{0.0f, {}}, {0.08f, {-26.0f, 0.0f, 4.0f}}, {0.3f, {-14.0f, 0.0f, 2.0f}},
                      {0.6f, {-3.0f, 0.0f, 0.0f}}, {0.7f, {}}})
        .Turn(kHead, {{0.0f, {}}, {0.08f, {-24.0f, 0.0f, 0.0f}}, {0.3f, {-10.0f, 0.0f, 0.0f}}, {0.7f, {}}})
        .Turn(kArmLeft, {{0.0f, kArmLeftRest}, {0.08f, {-78.0f, 0.0f, -36.0f}}, {0.3f, {-46.0f, 0.0f, -26.0f}},
                         {0.6f, {-8.0f, 0.0f, -10.0f}}, {0.7f, kArmLeftRest}})
        .Turn(kArmRight, {{0.0f, kArmRightRest}, {0.08f, {-78.0f, 0.0f, 36.0f}}, {0.3f, {-46.0f, 0.0f, 26.0f}},
                          {0.6f, {-20.0f, 0.0f, 10.0f}}, {0.7f, kArmRightRest}})
        .Turn(kLegLeft, {{0.0f, {}}, {0.08f, {-30.0f, 0.0f, 0.0f}}, {0.3f, {-12.0f, 0.0f, 0.0f}}, {0.6f, {}}})
        .Turn(kLegRight, {{0.0f, {}}, {0.08f, {14.0f, 0.0f, 0.0f}}, {0.3f, {6.0f, 0.0f, 0.0f}}, {0.6f, {}}})
        .Tails({{0.0f, kTailLeftRest}, {0.08f, {36.0f, 26.0f, 0.0f}}, {0.3f, {0.0f, 18.0f, 0.0f}},
                {0.7f, kTailLeftRest}},
               {{0.0f, kTailEndRest}, {0.08f, {20.0f, 0.0f, 0.0f}}, {0.3f, {-30.0f, 0.0f, 0.0f}}, {0.7f, kTailEndRest}})
        .Done();
}

// A fall onto the back, arms spread, with a small bounce on landing; the last pose holds.
std::shared_ptr<AnimationClip> Death() {
    // Unlike the other one-shot clips, no track returns to rest. The landing heights are absolute:
    // the hips reach 0.21 at 0.55 s, rebound to 0.28 at 0.68 s and settle at 0.21, with their
    // pitch easing from -88 to -82 and back in time with the bounce.
    const float h = NinjaBody::kHipHeight;
    return ClipKeys(NameCode::Ani_Death.data(), 1.0f, false)
        .HipHeight({{0.0f, h}, {0.2f, h - 0.06f}, {0.55f, 0.21f}, {0.68f, 0.28f}, {0.8f, 0.21f}, {1.0f, 0.21f}})
        .Turn(kHips, {{0.0f, {}}, {0.2f, {-24.0f, 0.0f, 3.0f}}, {0.55f, {-88.0f, 0.0f, 6.0f}},
                      {0.68f, {-82.0f, 0.0f, 6.0f}}, {0.8f, {-88.0f, 0.0f, 6.0f}}})
        .Turn(kHead, {{0.0f, {}}, {0.2f, {-16.0f, 0.0f, 0.0f}}, {0.55f, {12.0f, 0.0f, 0.0f}}, {0.8f, {6.0f, 24.0f, 0.0f}}})
        .Turn(kArmLeft, {{0.0f, kArmLeftRest}, {0.2f, {-40.0f, 0.0f, -30.0f}}, {0.55f, {-10.0f, 0.0f, -78.0f}},
                         {0.8f, {-12.0f, 0.0f, -74.0f}}})
        .Turn(kArmRight, {{0.0f, kArmRightRest}, {0.2f, {-40.0f, 0.0f, 30.0f}}, {0.55f, {-10.0f, 0.0f, 78.0f}},
                          {0.8f, {-12.0f, 0.0f, 74.0f}}})
        .Turn(kLegLeft, {{0.0f, {}}, {0.2f, {-22.0f, 0.0f, 0.0f}}, {0.55f, {-14.0f, 0.0f, -6.0f}}, {0.8f, {-12.0f, 0.0f, -8.0f}}})
        .Turn(kLegRight, {{0.0f, {}}, {0.2f, {10.0f, 0.0f, 0.0f}}, {0.55f, {-6.0f, 0.0f, 6.0f}}, {0.8f, {-4.0f, 0.0f, 8.0f}}})
        .Tails({{0.0f, kTailLeftRest}, {0.55f, {20.0f, 30.0f, 0.0f}}, {0.8f, {-30.0f, 34.0f, 0.0f}}},
               {{0.0f, kTailEndRest}, {0.55f, {10.0f, 0.0f, 0.0f}}, {0.8f, {-36.0f, 0.0f, 0.0f}}})
        .Done();
}

// Jumps for joy, arms up and waving, knees tucked at the top of each jump.
std::shared_ptr<AnimationClip> Cheer() {
    // The jump peaks 0.40 above standing at 0.3 s and lands at 0.6 s; the last 0.2 s dip by 0.05
    // and recover before the loop restarts.
    const float h = NinjaBody::kHipHeight;
    // Left-arm poses again. The right arm plays them mirrored in the opposite order, so one arm is
    // up while the other waves.
    const Vector3 up{-12.0f, 0.0f, -152.0f};
    const Vector3 wave{-6.0f, 0.0f, -126.0f};
    return ClipKeys(NameCode::Ani_Cheer.data(), 0.8f, true)
        .HipHeight({{0.0f, h}, {0.15f, h + 0.28f}, {0.3f, h + 0.40f}, {0.45f, h + 0.28f}, {0.6f, h},
                    {0.7f, h - 0.05f}, {0.8f, h}})
        .Turn(kHips, {{0.0f, {}}, {0.3f, {-6.0f, 0.0f, 0.0f}}, {0.6f, {}}, {0.7f, {6.0f, 0.0f, 0.0f}}, {0.8f, {}}})
        .Turn(kHead, {{0.0f, {-14.0f, 0.0f, 0.0f}}})
        .Turn(kArmLeft, {{0.0f, up}, {0.2f, wave}, {0.4f, up}, {0.6f, wave}, {0.8f, up}})
        .Turn(kArmRight, {{0.0f, Mirror(wave)}, {0.2f, Mirror(up)}, {0.4f, Mirror(wave)}, {0.6f, Mirror(up)},
                          {0.8f, Mirror(wave)}})
        .Turn(kLegLeft, {{0.0f, {}}, {0.15f, {-24.0f, 0.0f, 0.0f}}, {0.3f, {-38.0f, 0.0f, 0.0f}},
                         {0.45f, {-24.0f, 0.0f, 0.0f}}, {0.6f, {}}})
        .Turn(kLegRight, {{0.0f, {}}, {0.15f, {-20.0f, 0.0f, 0.0f}}, {0.3f, {-34.0f, 0.0f, 0.0f}},
                          {0.45f, {-20.0f, 0.0f, 0.0f}}, {0.6f, {}}})
        .Tails({{0.0f, kTailLeftRest}, {0.3f, {-36.0f, 22.0f, 0.0f}}, {0.6f, {12.0f, 14.0f, 0.0f}},
                {0.8f, kTailLeftRest}},
               {{0.0f, kTailEndRest}, {0.3f, {-22.0f, 0.0f, 0.0f}}, {0.6f, {18.0f, 0.0f, 0.0f}}, {0.8f, kTailEndRest}})
        .Done();
}

// A cross-fade of `seconds`.
engine::AnimatorTransition& Fade(engine::AnimatorTransition& transition, float seconds) {
    // The duration is meant in seconds, so fixedDuration has to be set along with it.
    transition.duration = seconds;
    transition.fixedDuration = true;
    // Handing the transition back lets callers set exit times or self-transition on it. Do so
    // before adding the next transition, as a growing container may move its elements.
    return transition;
}

}  // namespace

std::shared_ptr<engine::AnimatorController> MakeNinjaAnimatorController() {
    auto controller = std::make_shared<engine::AnimatorController>("Ninja");
    auto& c = *controller;
    const std::string run(NameCode::Ani_Run), attack(NameCode::Ani_Attack), cheer(NameCode::Ani_Cheer);
    const std::string beHurt(NameCode::Ani_BeHurt), beIdel(NameCode::Ani_BeIdel), beRun(NameCode::Ani_BeRun);
    const std::string idel(NameCode::Ani_Idel), death(NameCode::Ani_Death);
    // The conditions below refer to these parameters by the same strings. Four of them, run,
    // attack, cheer and beHurt, also name states.
    c.AddBool(run);
    c.AddBool(attack);
    c.AddBool(cheer);
    c.AddTrigger(beHurt);
    c.AddTrigger(beIdel);
    c.AddTrigger(beRun);
    // No call here names the default state, so keep idel, the default, as the first one added.
    c.AddState(idel, Idel());
    c.AddState(run, Run());
    c.AddState(attack, Attack());
    c.AddState(beHurt, BeHurt());
    // Death and cheer have no transition of their own leading out, and nothing here leads into
    // death.
    c.AddState(death, Death());
    c.AddState(cheer, Cheer());

    using M = AnimatorConditionMode;
    // If several bools are true at once, several transitions out of idel match, so the order of
    // these lines can matter: attack stands first.
    Fade(c.AddTransition(idel, attack, {{attack, M::If}}), 0.05f);
    Fade(c.AddTransition(idel, run, {{run, M::If}}), 0.1f);
    Fade(c.AddTransition(idel, cheer, {{cheer, M::If}}), 0.15f);
    // Letting go of the stick throws at once, from a run too.
    Fade(c.AddTransition(run, attack, {{attack, M::If}}), 0.05f);
    Fade(c.AddTransition(run, cheer, {{cheer, M::If}}), 0.15f);
    // When run turns false while attack or cheer is true, this matches as well, so it stays behind
    // both.
    Fade(c.AddTransition(run, idel, {{run, M::IfNot}}), 0.15f);
    // A throw plays past its release even when the stick is pushed again before it.
    auto& attackToRun = Fade(c.AddTransition(attack, run, {{run, M::If}}), 0.1f);
    attackToRun.hasExitTime = true;
    // Half of the 0.45 s clip is 0.225 s, well past the release at 0.1 s.
    attackToRun.exitTime = 0.5f;
    // There is no condition, so only the exit time ends the throw, after the full 0.45 s. If
    // attack is still true in idel, the first transition above starts another throw.
    auto& attackToIdel = Fade(c.AddTransition(attack, idel), 0.1f);
    attackToIdel.hasExitTime = true;
    attackToIdel.exitTime = 1.0f;
    // Each hit plays the recoil from its start; its end waits for the player's word on how to go on.
    Fade(c.AddAnyStateTransition(beHurt, {{beHurt, M::If}}), 0.04f).canTransitionToSelf = true;
    // The recoil has two ways on, and code picks one by firing beIdel or beRun.
    Fade(c.AddTransition(beHurt, idel, {{beIdel, M::If}}), 0.1f);
    Fade(c.AddTransition(beHurt, run, {{beRun, M::If}}), 0.1f);
    return controller;
}
