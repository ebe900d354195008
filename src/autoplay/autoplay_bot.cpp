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
// Frames from the choice of a shot to its dart leaving the hand, and the dart's speed in metres a second.
constexpr float kThrowDelayFrames = 10.0f;
constexpr float kDartSpeed = 24.0f;
// Frames without headway (no enemy down, no prop broken, no throw, no ground gained) before another way is tried.
constexpr std::int64_t kPatienceFrames = 240;
// Frames an enemy given up on is left alone, and frames a walk to another spot may take.
constexpr std::int64_t kShunFrames = 480;
constexpr std::int64_t kDetourFrames = 360;

Vector3 Flat(const Vector3& v) { return {v.x, 0.0f, v.z}; }

float FlatDistance(const Vector3& a, const Vector3& b) { return Flat(a - b).Magnitude(); }

}  // namespace

AutoplayBot::AutoplayBot(engine::EngineContext& context, std::uint64_t seed)
    : context_(context),
      random_(static_cast<std::mt19937::result_type>(seed ^ (seed >> 32))),
      watch_(kPatienceFrames) {}

void AutoplayBot::Install(engine::EngineContext& context, std::uint64_t seed) {
    auto bot = std::make_shared<AutoplayBot>(context, seed);
    context.AddPhaseHandler(engine::FramePhase::EndOfFrame, [bot] { bot->Step(); });
}

void AutoplayBot::Log(const char* what) const { std::fprintf(stderr, "autoplay: %s\n", what); }

Vector2 AutoplayBot::StickCentre() const { return {view_.screen.x * 0.5f, view_.screen.y * 0.25f}; }

void AutoplayBot::Step() {
    view_.Read(context_);
    TrackEnemies();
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
    WatchHeadway();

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
            // The turn stepped the ninja on a little: the lift aims again from where it stands.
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
        route_.Clear();
        crossing_ = false;
        stuckFrames_ = wanderFrames_ = 0;
        lastProgressAt_ = view_.player;
        watch_.Reset();
        ways_ = 0;
        shunned_ = {};
        shunFrames_ = 0;
        detour_ = false;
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
    const Vector3 from = view_.player + facing * view_.hand.z + right * view_.hand.x + Vector3::up * view_.hand.y;
    const engine::GameObject* blocker = lineOfFire_.FirstBlocker(from, target);
    // A prop aimed at must be struck (a dart let go from higher ground flies over a low one).
    return aimedAt ? blocker == aimedAt : !blocker;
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
    for (const BotView::Enemy& enemy : view_.enemies)
        consider(Lead(enemy), FlatDistance(view_.player, enemy.position), nullptr);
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
    // A prop alone between the ninja and where it is going, or an enemy within reach, is broken out of the way.
    auto breakInWay = [&](const Vector3& to) {
        const Vector3 facing = ThrowFacing(view_.player, to, view_.hand.x);
        const Vector3 hand = view_.player + facing * view_.hand.z + Vector3::up * view_.hand.y;
        if (engine::GameObject* blocker = lineOfFire_.FirstBlocker(hand, to)) {
            if (const auto* prop = blocker->GetComponentInParent<Broke_Base>(); prop && !prop->broken())
                consider(blocker->transform().position(), FlatDistance(view_.player, blocker->transform().position()),
                         blocker);
        }
    };
    breakInWay(goal);
    if (found) return true;
    for (const BotView::Enemy& enemy : view_.enemies)
        if (FlatDistance(view_.player, enemy.position) < kThrowRange) breakInWay(enemy.position);
    if (found) return true;
    // So is a prop where the walk toward it ends short (a gate of bricks).
    if (!planner_.Plan(view_.player, goal, scratch_) || scratch_.complete) return false;
    const Vector3 end = scratch_.corners.empty() ? view_.player : scratch_.corners.back();
    const float endGap = FlatDistance(end, goal);
    for (const BotView::Prop& prop : view_.props) {
        Broke_Base* broke = prop.who.Get();
        if (broke && (FlatDistance(prop.position, end) < 3.0f || FlatDistance(prop.position, goal) < endGap - 1.0f))
            consider(prop.position, FlatDistance(view_.player, prop.position), &broke->gameObject());
    }
    return found;
}

const BotView::Enemy* AutoplayBot::NearestEnemy() {
    const BotView::Enemy* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    const bool shunning = shunFrames_ > 0 && view_.enemies.size() > 1;
    for (const BotView::Enemy& enemy : view_.enemies) {
        if (shunning && enemy.who == shunned_) continue;
        float length = FlatDistance(view_.player, enemy.position) * 3.0f;  // unreachable ones count as far
        if (planner_.Plan(view_.player, enemy.position, scratch_) && scratch_.complete) length = scratch_.length;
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
    Vector3 away;
    if (IncomingDart(away)) return away;
    for (const BotView::Enemy& enemy : view_.enemies)
        if (enemy.kind == BotEnemyKind::Fighter && FlatDistance(view_.player, enemy.position) < kFighterKeepAway)
            return Flat(view_.player - enemy.position);
    if (detour_) {
        if (--detourFrames_ > 0 && FlatDistance(view_.player, detourTo_) > 0.5f) return FollowRoute(detourTo_);
        detour_ = false;
    }
    if (const BotView::Enemy* enemy = NearestEnemy()) return FollowRoute(enemy->position);
    if (!view_.hasFinish || !view_.finishOpen) return Vector3::zero;
    // Coins close to the way are picked up on the way to the finish.
    for (const Vector3& coin : view_.coins) {
        if (FlatDistance(view_.player, coin) > 4.0f || std::fabs(coin.y - view_.player.y) > 1.5f) continue;
        if (planner_.Plan(view_.player, coin, route_) && route_.complete && route_.length < 5.0f)
            return FollowRoute(coin);
    }
    return FollowRoute(view_.finish);
}

Vector3 AutoplayBot::FollowRoute(const Vector3& goal) {
    if (!planner_.Plan(view_.player, goal, route_)) return Flat(goal - view_.player);
    for (const Vector3& corner : route_.corners)
        if (FlatDistance(view_.player, corner) > kCornerReach) return Flat(corner - view_.player);
    if (route_.complete) return Flat(goal - view_.player);
    // The walk ends short of the goal. A prop nearer the goal than the walk gets may be the way (a gate of
    // bricks): walk toward it until it is in line.
    const Vector3 end = route_.corners.empty() ? view_.player : route_.corners.back();
    const BotView::Prop* gate = nullptr;
    for (const BotView::Prop& prop : view_.props)
        if (FlatDistance(prop.position, goal) < FlatDistance(end, goal) - 1.0f &&
            (!gate || FlatDistance(prop.position, goal) < FlatDistance(gate->position, goal)))
            gate = &prop;
    // Only a prop the ninja can walk up to (not one across the water).
    if (gate && FlatDistance(view_.player, gate->position) > 4.0f && ShortBy(view_.player, gate->position) < 2.0f) {
        const Vector3 toward = gate->position;
        if (planner_.Plan(view_.player, toward, route_))
            for (const Vector3& corner : route_.corners)
                if (FlatDistance(view_.player, corner) > kCornerReach) return Flat(corner - view_.player);
    }
    // Else it lies across something the ninja cannot walk over: a dart thrown to ground beyond it carries the
    // ninja across by a teleport.
    Vector3 landing;
    if (!crossing_ && FindLanding(goal, landing)) {
        Vector3 facing;
        InLine(landing, facing, nullptr);
        crossing_ = true;
        crossingGoal_ = goal;
        crossingReach_ = ShortBy(view_.player, goal);
        shot_ = {landing, facing, {}};
        engine::Input& input = context_.Service<engine::Input>();
        finger_.MoveTo(input, StickCentre() + StickOffset(facing, view_.cameraForward, kPushPixels));
        phase_ = Phase::Release;
        phaseFrames_ = 0;
    }
    return Vector3::zero;
}

float AutoplayBot::ShortBy(const Vector3& from, const Vector3& goal) {
    if (!planner_.Plan(from, goal, scratch_)) return std::numeric_limits<float>::max();
    if (scratch_.complete) return 0.0f;
    return FlatDistance(scratch_.corners.empty() ? from : scratch_.corners.back(), goal);
}

bool AutoplayBot::FindLanding(const Vector3& goal, Vector3& landing) {
    const float now = ShortBy(view_.player, goal);
    const Vector3 toward = Flat(goal - view_.player).Normalized();
    const float base = std::atan2(toward.x, toward.z);
    // Nearest the goal's direction first, then the nearest ground.
    for (const float turn :
         {0.0f, 15.0f, -15.0f, 30.0f, -30.0f, 45.0f, -45.0f, 60.0f, -60.0f, 75.0f, -75.0f, 90.0f, -90.0f}) {
        const float a = base + turn * 3.14159265f / 180.0f;
        const Vector3 direction{std::sin(a), 0.0f, std::cos(a)};
        for (const float distance : {2.5f, 3.5f, 5.0f, 7.0f, 9.0f, 12.0f}) {
            const Vector3 point = view_.player + direction * distance;
            Vector3 facing;
            if (!planner_.OnMesh(point, 0.3f) || ShortBy(point, goal) > now - 1.0f) continue;
            if (!InLine(point, facing, nullptr)) continue;
            landing = point;
            return true;
        }
    }
    return false;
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
    const Vector2 at =
        pushing ? StickCentre() + StickOffset(direction, view_.cameraForward, kPushPixels) : StickCentre();
    finger_.MoveTo(input, at);
}

bool AutoplayBot::IncomingDart(Vector3& sidestep) const {
    for (const BotView::Dart& dart : view_.enemyDarts) {
        const Vector3 toward = Flat(view_.player - dart.position);
        const Vector3 v = Flat(dart.velocity);
        const float speed = v.Magnitude();
        if (speed < 0.5f || Vector3::Dot(toward, v) <= 0.0f) continue;
        const Vector3 along = v * (1.0f / speed);
        const float ahead = Vector3::Dot(toward, along);
        if (ahead / speed > 1.2f) continue;  // far off yet
        // How far to the side of its line the ninja stands: out of its way, on that side.
        const Vector3 side = toward - along * ahead;
        if (side.Magnitude() > 1.0f) continue;
        const Vector3 across = Vector3::Cross(Vector3::up, along);
        sidestep = Vector3::Dot(side, across) >= 0.0f ? across : across * -1.0f;
        return true;
    }
    return false;
}

void AutoplayBot::TrackEnemies() {
    seen_.swap(lastSeen_);
    seen_.clear();
    for (const BotView::Enemy& enemy : view_.enemies) {
        Vector3 velocity = Vector3::zero;
        for (const Seen& before : lastSeen_)
            if (before.who == enemy.who) velocity = Flat(enemy.position - before.position);
        seen_.push_back({enemy.who, enemy.position, velocity});
    }
}

Vector3 AutoplayBot::Lead(const BotView::Enemy& enemy) const {
    for (const Seen& now : seen_) {
        if (now.who != enemy.who) continue;
        // Frames until the dart gets there: the lift and the throw's clip event, then the flight.
        const float frames = kThrowDelayFrames + FlatDistance(view_.player, enemy.position) / kDartSpeed * 60.0f;
        return enemy.position + now.velocity * frames;
    }
    return enemy.position;
}

bool AutoplayBot::ShouldTeleport() {
    // Over ground: within reach of the walkable mesh, which keeps half a metre from walls.
    if (phaseFrames_ < 3 || !planner_.OnMesh(view_.dart, 0.9f)) return false;
    // Across: once the dart is well over ground from which the goal is nearer.
    if (crossing_)
        return planner_.OnMesh(view_.dart, 0.3f) && ShortBy(view_.dart, crossingGoal_) < crossingReach_ - 1.0f;
    // Out of the way of an enemy dart about to strike.
    Vector3 away;
    if (IncomingDart(away)) return true;
    // Away from a fighter about to strike, when the dart is farther from every fighter.
    for (const BotView::Enemy& enemy : view_.enemies) {
        if (enemy.kind != BotEnemyKind::Fighter || FlatDistance(view_.player, enemy.position) > kFighterKeepAway)
            continue;
        bool safer = true;
        for (const BotView::Enemy& other : view_.enemies)
            if (other.kind == BotEnemyKind::Fighter &&
                FlatDistance(view_.dart, other.position) < kFighterKeepAway + 1.0f)
                safer = false;
        if (safer) return true;
    }
    if (phaseFrames_ <= kLingerFrames) return false;
    // A dart that bounced about is ended by going to it, when that is no step back (or it will not end).
    Vector3 goal = view_.finish;
    if (const BotView::Enemy* enemy = NearestEnemy()) goal = enemy->position;
    return FlatDistance(view_.dart, goal) < FlatDistance(view_.player, goal) || phaseFrames_ > 2 * kLingerFrames;
}

void AutoplayBot::WatchHeadway() {
    if (shunFrames_ > 0) --shunFrames_;
    HeadwayWatch::Sample now;
    now.enemies = view_.enemies.size();
    now.props = view_.props.size();
    now.dartOut = view_.dartOut;
    if (const BotView::Enemy* enemy = NearestEnemy()) {
        now.goal = enemy->who.id();
        now.goalDistance = FlatDistance(view_.player, enemy->position);
    } else if (view_.hasFinish) {
        now.goalDistance = FlatDistance(view_.player, view_.finish);
    }
    if (watch_.Update(now)) TryAnotherWay();
}

void AutoplayBot::TryAnotherWay() {
    char line[160];
    const int way = ways_++ % 3;
    Vector3 spot;
    const bool vantage = way == 0 && FindVantage(spot);
    if (!vantage && way != 2 && view_.enemies.size() > 1) {
        if (const BotView::Enemy* enemy = NearestEnemy()) {
            shunned_ = enemy->who;
            shunFrames_ = kShunFrames;
            detour_ = false;
            std::snprintf(line, sizeof line, "level %d: no headway; going for another enemy", levelNumber_);
            Log(line);
            return;
        }
    }
    if (vantage || FindElsewhere(spot)) {
        detour_ = true;
        detourTo_ = spot;
        detourFrames_ = kDetourFrames;
        std::snprintf(line, sizeof line, "level %d: no headway; walking to %s (%.1f, %.1f)", levelNumber_,
                      vantage ? "a spot in line with an enemy" : "other ground", static_cast<double>(spot.x),
                      static_cast<double>(spot.z));
        Log(line);
        return;
    }
    std::uniform_real_distribution<float> angle(-3.14159265f, 3.14159265f);
    const float a = angle(random_);
    wander_ = {std::sin(a), 0.0f, std::cos(a)};
    wanderFrames_ = 20;
    std::snprintf(line, sizeof line, "level %d: no headway; walking a random way", levelNumber_);
    Log(line);
}

bool AutoplayBot::FindVantage(Vector3& spot) {
    // Where the bot's routes start: no route from there to a spot is shorter than the straight line to the
    // ground under the spot (at most 0.3 m from it), so spots beyond the best route yet need no search.
    Vector3 from;
    if (!planner_.RouteStart(view_.player, from)) return false;
    float best = std::numeric_limits<float>::max();
    for (const BotView::Enemy& enemy : view_.enemies) {
        for (const float radius : {4.0f, 7.0f, 10.0f, 13.0f, 16.0f}) {
            for (int k = 0; k < 16; ++k) {
                const float a = static_cast<float>(k) * 3.14159265f / 8.0f;
                const Vector3 point = enemy.position + Vector3{std::sin(a), 0.0f, std::cos(a)} * radius;
                if (FlatDistance(from, point) - 0.3f >= best || !planner_.OnMesh(point, 0.3f)) continue;
                // A breakable prop in the way is no bar: the bot breaks it from there.
                if (engine::GameObject* blocker =
                        lineOfFire_.FirstBlocker(point + Vector3::up * view_.hand.y, enemy.position)) {
                    const auto* prop = blocker->GetComponentInParent<Broke_Base>();
                    if (!prop || prop->broken()) continue;
                }
                if (!planner_.Plan(view_.player, point, scratch_) || !scratch_.complete) continue;
                // Not where it stands already, which got it nowhere.
                if (scratch_.length < 1.5f || scratch_.length >= best) continue;
                best = scratch_.length;
                spot = point;
            }
        }
    }
    return best < std::numeric_limits<float>::max();
}

bool AutoplayBot::FindElsewhere(Vector3& spot) {
    std::uniform_real_distribution<float> angle(-3.14159265f, 3.14159265f);
    std::uniform_real_distribution<float> distance(3.0f, 8.0f);
    for (int attempt = 0; attempt < 16; ++attempt) {
        const float a = angle(random_);
        const float d = distance(random_);
        const Vector3 point = view_.player + Vector3{std::sin(a), 0.0f, std::cos(a)} * d;
        if (!planner_.OnMesh(point, 0.3f) || !planner_.Plan(view_.player, point, scratch_) || !scratch_.complete ||
            scratch_.length > 2.0f * d)
            continue;
        spot = point;
        return true;
    }
    return false;
}
