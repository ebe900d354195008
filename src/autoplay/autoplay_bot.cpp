#include "autoplay/autoplay_bot.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "autoplay/stick_direction.h"
#include "platform/core/frame_phase.h"
#include "platform/input/input.h"
#include "platform/nav/path_finder.h"

using engine::Vector2;
using engine::Vector3;

namespace {

// How far the finger is pushed from the stick's centre: past its dead zone, within its reach.
constexpr float kPushPixels = 60.0f;
// A route corner nearer than this counts as reached.
constexpr float kCornerReach = 0.3f;
// Frames an end panel is left up before its button is tapped (it comes in with a short animation).
constexpr std::int64_t kPanelWait = 30;
// A throw whose clip event has not come after this many frames did not happen (a hit cut the attack short).
constexpr std::int64_t kThrowWait = 45;
// A dart flying longer than this (it bounced about) is ended by teleporting to it, when it is over the ground.
constexpr std::int64_t kLingerFrames = 75;
// Frames of pushing without half a metre of headway before the bot tries another way for a moment.
constexpr std::int64_t kStuckFrames = 90;

Vector3 Flat(const Vector3& v) { return {v.x, 0.0f, v.z}; }

float FlatDistance(const Vector3& a, const Vector3& b) { return Flat(a - b).Magnitude(); }

}  // namespace

AutoplayBot::AutoplayBot(engine::EngineContext& context, std::uint64_t seed)
    : context_(context), random_(static_cast<std::mt19937::result_type>(seed ^ (seed >> 32))) {}

void AutoplayBot::Install(engine::EngineContext& context, std::uint64_t seed) {
    auto bot = std::make_shared<AutoplayBot>(context, seed);
    context.AddPhaseHandler(engine::FramePhase::EndOfFrame, [bot] { bot->Step(); });
}

void AutoplayBot::Log(const char* what) const { std::fprintf(stderr, "autoplay: %s\n", what); }

Vector2 AutoplayBot::StickCentre() const { return {view_.screen.x * 0.5f, view_.screen.y * 0.25f}; }

void AutoplayBot::Step() {
    view_.Read(context_);
    ++phaseFrames_;
    planner_.Refresh(context_.Service<engine::PathFinder>());
    engine::Input& input = context_.Service<engine::Input>();

    if (view_.nextShown || view_.restartShown) {
        PressButton(view_.nextShown ? view_.nextButton : view_.restartButton);
        return;
    }
    panelFrames_ = 0;
    if (buttonDown_) {
        finger_.Up(input, finger_.position());
        buttonDown_ = false;
        return;
    }
    if (!view_.playing) return;
    WatchLevel();
    if (view_.dead || view_.winning) {
        // The controls are the game's now; a stick let go throws nothing.
        finger_.Up(input, finger_.position());
        phase_ = Phase::Ready;
        return;
    }
    if (auto* level = view_.levelObject.Get()) lineOfFire_.Gather(*level);

    switch (phase_) {
        case Phase::Ready:
            if (view_.dartOut) {
                phase_ = Phase::Flying;
                phaseFrames_ = 0;
                return;
            }
            finger_.Down(input, StickCentre());
            phase_ = Phase::Walk;
            phaseFrames_ = 0;
            return;
        case Phase::Walk: {
            if (view_.dartOut) {
                // A dart is out that this bot did not wait for: keep off the screen until it is gone.
                finger_.Up(input, finger_.position());
                phase_ = Phase::Flying;
                phaseFrames_ = 0;
                return;
            }
            if (phaseFrames_ > 1 && ChooseShot(shot_)) {
                finger_.MoveTo(input, StickCentre() + StickOffset(shot_.facing, view_.cameraForward, kPushPixels));
                phase_ = Phase::Release;
                phaseFrames_ = 0;
                return;
            }
            Steer(WalkDirection());
            return;
        }
        case Phase::Release: {
            // The target moved meanwhile: the lift carries the last aim.
            Vector3 facing = shot_.facing;
            InLine(shot_.target, facing, shot_.aimedAt.Get());
            finger_.Up(input, StickCentre() + StickOffset(facing, view_.cameraForward, kPushPixels));
            phase_ = Phase::AwaitThrow;
            phaseFrames_ = 0;
            return;
        }
        case Phase::AwaitThrow:
            if (view_.dartOut) {
                phase_ = Phase::Flying;
                phaseFrames_ = 0;
            } else if (phaseFrames_ > kThrowWait) {
                crossing_ = false;
                phase_ = Phase::Ready;
            }
            return;
        case Phase::Flying:
            if (!view_.dartOut) {
                crossing_ = false;
                phase_ = Phase::Ready;
                return;
            }
            if (ShouldTeleport()) {
                finger_.Down(input, StickCentre());
                phase_ = Phase::Teleport;
                phaseFrames_ = 0;
            }
            return;
        case Phase::Teleport:
            finger_.Up(input, StickCentre());
            if (phaseFrames_ > 1) {
                crossing_ = false;
                phase_ = Phase::Flying;
                phaseFrames_ = 0;
            }
            return;
    }
}

void AutoplayBot::PressButton(const Vector2& at) {
    engine::Input& input = context_.Service<engine::Input>();
    if (finger_.held() && !buttonDown_) {
        finger_.Up(input, finger_.position());
        return;
    }
    phase_ = Phase::Ready;
    crossing_ = false;
    ++panelFrames_;
    if (buttonDown_) {
        finger_.Up(input, at);
        buttonDown_ = false;
        panelFrames_ = 0;  // tried: wait again before another try
        return;
    }
    if (panelFrames_ < kPanelWait) return;
    finger_.Down(input, at);
    buttonDown_ = true;
}

void AutoplayBot::WatchLevel() {
    const float now = context_.time().time();
    char line[160];
    if (view_.levelObject != level_) {
        level_ = view_.levelObject;
        levelNumber_ = view_.level;
        levelStart_ = now;
        reported_ = false;
        route_ = {};
        crossing_ = false;
        stuckFrames_ = wanderFrames_ = 0;
        lastProgressAt_ = view_.player;
        std::snprintf(line, sizeof line, "level %d: playing", levelNumber_);
        Log(line);
    }
    if (reported_) return;
    if (view_.winning) {
        std::snprintf(line, sizeof line, "level %d: won in %.1f s of game time, health %d left", levelNumber_,
                      static_cast<double>(now - levelStart_), view_.health);
        Log(line);
        reported_ = true;
    } else if (view_.dead) {
        std::snprintf(line, sizeof line, "level %d: lost after %.1f s of game time; restarting", levelNumber_,
                      static_cast<double>(now - levelStart_));
        Log(line);
        reported_ = true;
    }
}

bool AutoplayBot::InLine(const Vector3& target, Vector3& facing, const engine::GameObject* aimedAt) const {
    facing = ThrowFacing(view_.player, target, view_.hand.x);
    const Vector3 right = Vector3::Cross(Vector3::up, facing);
    const Vector3 from = view_.player + facing * view_.hand.z + right * view_.hand.x;
    const engine::GameObject* blocker = lineOfFire_.FirstBlocker(from, target);
    return !blocker || blocker == aimedAt;
}

bool AutoplayBot::ChooseShot(Shot& shot) {
    float best = std::numeric_limits<float>::max();
    bool found = false;
    auto consider = [&](const Vector3& target, float score, engine::GameObject* aimedAt) {
        if (FlatDistance(view_.player, target) > kThrowRange || score >= best) return;
        Vector3 facing;
        if (!InLine(target, facing, aimedAt)) return;
        best = score;
        shot = {target, facing, engine::Handle<engine::GameObject>(aimedAt)};
        found = true;
    };
    for (const BotView::Enemy& enemy : view_.enemies) consider(enemy.position, FlatDistance(view_.player, enemy.position), nullptr);
    // A barrel with enemies in its blast reach takes them all at once.
    for (const BotView::Prop& prop : view_.props) {
        if (prop.kind != PropType::Oil) continue;
        int reached = 0;
        for (const BotView::Enemy& enemy : view_.enemies)
            if (FlatDistance(prop.position, enemy.position) < prop.radius * 0.9f) ++reached;
        Broke_Base* barrel = prop.who.Get();
        if (reached > 0 && barrel)
            consider(prop.position, FlatDistance(view_.player, prop.position) - 4.0f * static_cast<float>(reached),
                     &barrel->gameObject());
    }
    if (found) return true;
    Vector3 goal;
    if (const BotView::Enemy* enemy = NearestEnemy())
        goal = enemy->position;
    else if (view_.hasFinish && view_.finishOpen)
        goal = view_.finish;
    else
        return false;
    // A prop alone between the ninja and where it is going is broken out of the way.
    Vector3 facing = ThrowFacing(view_.player, goal, view_.hand.x);
    if (engine::GameObject* blocker = lineOfFire_.FirstBlocker(view_.player + facing * view_.hand.z, goal)) {
        if (const auto* prop = blocker->GetComponentInParent<Broke_Base>(); prop && !prop->broken())
            consider(blocker->transform().position(), FlatDistance(view_.player, blocker->transform().position()),
                     blocker);
    }
    if (found) return true;
    // So is a prop where the walk toward it ends short (a gate of bricks).
    Route route;
    if (!planner_.Plan(view_.player, goal, route) || route.complete) return false;
    const Vector3 end = route.corners.empty() ? view_.player : route.corners.back();
    for (const BotView::Prop& prop : view_.props) {
        Broke_Base* broke = prop.who.Get();
        if (broke && FlatDistance(prop.position, end) < 3.0f)
            consider(prop.position, FlatDistance(view_.player, prop.position), &broke->gameObject());
    }
    return found;
}

const BotView::Enemy* AutoplayBot::NearestEnemy() {
    const BotView::Enemy* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    Route route;
    for (const BotView::Enemy& enemy : view_.enemies) {
        float length = FlatDistance(view_.player, enemy.position) * 3.0f;  // unreachable ones count as far
        if (planner_.Plan(view_.player, enemy.position, route) && route.complete) length = route.length;
        if (length < best) {
            best = length;
            nearest = &enemy;
        }
    }
    return nearest;
}

Vector3 AutoplayBot::WalkDirection() {
    if (wanderFrames_ > 0) {
        --wanderFrames_;
        return wander_;
    }
    for (const BotView::Enemy& enemy : view_.enemies)
        if (enemy.kind == BotEnemyKind::Fighter && FlatDistance(view_.player, enemy.position) < kFighterKeepAway)
            return Flat(view_.player - enemy.position);
    if (const BotView::Enemy* enemy = NearestEnemy()) return FollowRoute(enemy->position);
    if (!view_.hasFinish || !view_.finishOpen) return Vector3::zero;
    // Coins close to the way are picked up on the way to the finish.
    for (const Vector3& coin : view_.coins) {
        if (FlatDistance(view_.player, coin) > 4.0f || std::fabs(coin.y - view_.player.y) > 1.5f) continue;
        if (planner_.Plan(view_.player, coin, route_) && route_.complete && route_.length < 5.0f) return FollowRoute(coin);
    }
    return FollowRoute(view_.finish);
}

Vector3 AutoplayBot::FollowRoute(const Vector3& goal) {
    if (!planner_.Plan(view_.player, goal, route_)) return Flat(goal - view_.player);
    for (const Vector3& corner : route_.corners)
        if (FlatDistance(view_.player, corner) > kCornerReach) return Flat(corner - view_.player);
    if (route_.complete) return Flat(goal - view_.player);
    // The walk ends short of the goal, which lies across something the ninja cannot walk over: a dart thrown
    // toward it carries the ninja across by a teleport.
    Vector3 facing;
    if (!crossing_ && InLine(goal, facing, nullptr)) {
        crossing_ = true;
        crossingGoal_ = goal;
        shot_ = {goal, facing, {}};
        engine::Input& input = context_.Service<engine::Input>();
        finger_.MoveTo(input, StickCentre() + StickOffset(facing, view_.cameraForward, kPushPixels));
        phase_ = Phase::Release;
        phaseFrames_ = 0;
    }
    return Vector3::zero;
}

void AutoplayBot::Steer(const Vector3& direction) {
    engine::Input& input = context_.Service<engine::Input>();
    if (phase_ != Phase::Walk) return;  // the route turned into a throw
    const bool pushing = direction.SqrMagnitude() > 1e-6f;
    if (pushing && !view_.hurt) {
        if (FlatDistance(view_.player, lastProgressAt_) > 0.5f) {
            lastProgressAt_ = view_.player;
            stuckFrames_ = 0;
        } else if (++stuckFrames_ > kStuckFrames) {
            std::uniform_real_distribution<float> angle(-3.14159265f, 3.14159265f);
            const float a = angle(random_);
            wander_ = {std::sin(a), 0.0f, std::cos(a)};
            wanderFrames_ = 20;
            stuckFrames_ = 0;
        }
    }
    // Standing: the finger rests on the stick's centre, so no drag begins and a later lift throws nothing.
    const Vector2 at = pushing ? StickCentre() + StickOffset(direction, view_.cameraForward, kPushPixels) : StickCentre();
    finger_.MoveTo(input, at);
}

bool AutoplayBot::ShouldTeleport() {
    if (phaseFrames_ < 3) return false;
    const bool overGround = planner_.OnMesh(view_.dart, 0.4f);
    if (!overGround) return false;
    if (crossing_) {
        Route across;
        return planner_.Plan(view_.dart, crossingGoal_, across) && across.complete;
    }
    return phaseFrames_ > kLingerFrames;
}
