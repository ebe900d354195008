/*
 * Takes a prop from whole to shattered in one pass. Creation hides the broken version, gathers its
 * box colliders and prepares what the break will need; the start step switches those boxes off. A
 * dart's collision then leads to Break, which runs the virtual CollisionOther and AddForce at
 * fixed points, so a derived prop can change the blast or the throw and keep the order around
 * them. The steps share `m_Colliders`, which must be filled before the start step and the throw
 * use it.
 */
#include "props/broke_base.h"

#include "data/sound/game_sounds.h"
#include "data/sound/vibrator_manager.h"
#include "framework/name_code.h"
#include "framework/search_utils.h"
#include "level/game_manager.h"
#include "level/level_manager.h"
#include "platform/core/engine_context.h"
#include "platform/math/quaternion.h"
#include "platform/nav/collider_bounds.h"
#include "platform/nav/path_finder.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "pool/l_pool_manager.h"
#include "props/broke_hide.h"
#include "props/coin.h"
#include "props/prop_events.h"

namespace {

// The box colliders under `object` that are active in themselves all the way down (the top's own state aside).
void CollectBoxes(const engine::GameObject& object, std::vector<engine::Handle<engine::BoxCollider>>& out, bool top) {
    // The top is exempt because OnCreate hides it just before collecting; without the exemption
    // the list would come out empty. An inactive child cuts off its whole subtree, so boxes below
    // it are neither switched off nor thrown.
    if (!top && !object.activeSelf()) return;
    std::vector<engine::BoxCollider*> own;
    object.GetComponents(own);
    for (engine::BoxCollider* box : own) out.emplace_back(box);
    const engine::Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i) CollectBoxes(t.GetChild(i).gameObject(), out, false);
}

}  // namespace

void Broke_Base::OnCreate() {
    engine::GameObject* broken = brokenObj.Get();
    if (broken) {
        broken->SetActive(false);
        CollectBoxes(*broken, m_Colliders, true);
        // The pieces' own materials are made with the prop, not in the frame it breaks.
        std::vector<BrokeHide*> pieces;
        broken->GetComponentsInChildren(pieces, true);
        for (BrokeHide* piece : pieces) piece->TakeMaterials();
        // Built with a level: the pieces dissolve at once when it breaks.
        if (LevelManager* levels = LevelManager::Instance())
            for (BrokeHide* piece : pieces) levels->NeedRoutine(piece->DissolveRoutine(0.0f, 0.0f));
    }
    around_.reserve(kAroundRoom);
    pushed_.reserve(kAroundRoom);
    SearchUtils::ChangeLayer(transform(), NameCode::LayerDefault);
    // Built with a level: the hit particle of its break, with the routine that hides it.
    if (LevelManager* levels = LevelManager::Instance()) {
        levels->NeedClones(LPoolManager::HitParticleKey(propType), 1);
        levels->NeedRoutine(SearchUtils::DelayHide({}, {}));
    }
}

void Broke_Base::OnStart() {
    if (isRandomRot)
        transform().SetRotation(engine::Quaternion::Euler(0.0f, context().random().Range(-180.0f, 180.0f), 0.0f));
    // The boxes of the pieces stay off from here until AddForce switches them on.
    IsEnableCollider(false);
}

void Broke_Base::IsEnableCollider(bool enabled) {
    for (const auto& box : m_Colliders)
        if (engine::BoxCollider* c = box.Get()) c->SetEnabled(enabled);
}

void Broke_Base::OnCollisionEnter(const engine::Collision& collision) {
    const engine::GameObject* dart = collision.gameObject();
    if (dart && dart->CompareTag(NameCode::Dart)) Break(dart->transform().position());
}

void Broke_Base::Break(const engine::Vector3& dartPosition) {
    if (broken_) return;
    // Raised before any effect runs, so a second dart, or a call that comes back here from one of
    // the effects, returns at once.
    broken_ = true;
    engine::Vector3 hit = dartPosition;
    // Moves the particle from the dart's centre to the nearest point of the prop's own box.
    // Without a box the dart's position is used as it is.
    if (const auto* box = gameObject().GetComponent<engine::BoxCollider>()) hit = box->ClosestPoint(hit);
    GameManager* game = GameManager::Instance();
    if (game) game->SpawnCollisionParticle(propType, hit);
    VibratorManager::Trigger(static_cast<int>(HapticTypes::LightImpact));
    PlayGameSound(GameSound::HitProp);
    if (game) game->BulletTime();
    SearchUtils::ChangeLayer(transform(), NameCode::LayerProp);
    PropEvents::Broken(*this, propType);
    // Runs while the prop is still active and in its place, since the search is centred on its
    // position. The call is virtual: an oil barrel kills enemies here before the common push.
    CollisionOther();
    ShowBroken();
    PlayGameSound(GameSound::Break);
    // Must follow ShowBroken: the throw pushes the pieces and starts their dissolve routines, and
    // until then they are hidden.
    AddForce();
}

const std::vector<engine::Collider*>& Broke_Base::Around() {
    // One buffer serves each search, so a later call overwrites the list an earlier one returned.
    // Copy it, as CollisionOther does, if it must outlive the next call.
    around_.clear();
    engine::PhysicsWorld::Of(context()).OverlapSphere(transform().position(), _radius, around_);
    return around_;
}

void Broke_Base::CollisionOther() {
    engine::Random& random = context().random();
    // Handles: a coin's Show or a push may change the world while the list is walked.
    pushed_.assign(Around().begin(), Around().end());
    for (const auto& handle : pushed_) {
        engine::Collider* c = handle.Get();
        if (!c) continue;
        engine::GameObject& other = c->gameObject();
        // Drawn anew for each collider found: with the default of 12 and a spread of 5, the
        // strength lies between 7 and 17.
        const float strength = random.Range(forceAtOther - kPushSpread, forceAtOther + kPushSpread);
        if (auto* body = other.GetComponent<engine::RigidBody>())
            body->AddExplosionForce(strength, other.transform().position(), m_Radius, 0.0f, engine::ForceMode::Force);
        if (auto* coin = other.GetComponent<Coin>()) coin->Show(other.transform().position());
    }
}

void Broke_Base::ShowBroken() {
    // The prop stands in the enemies' way no more: the path-finding tiles under it are rebuilt without it.
    if (auto* paths = context().FindService<engine::PathFinder>())
        paths->RequestRebuild(engine::ColliderBounds(gameObject()));
    if (engine::GameObject* broken = brokenObj.Get()) {
        broken->SetActive(true);
        // Moved out to the prop's parent before the prop is hidden; a broken version still under
        // the prop would vanish with it on the last line.
        broken->transform().SetParent(transform().parent(), true);
    }
    gameObject().SetActive(false);
}

void Broke_Base::AddForce() {
    IsEnableCollider(true);
    for (const auto& box : m_Colliders) {
        engine::BoxCollider* c = box.Get();
        if (!c) continue;
        engine::GameObject& piece = c->gameObject();
        auto* body = piece.GetComponent<engine::RigidBody>();
        // A box without a rigid body is passed over altogether: it gets neither the throw nor the
        // dissolve, and stays where it is.
        if (!body) continue;
        body->AddForce({2.0f, 1.0f, 2.0f}, engine::ForceMode::Impulse);
        if (auto* hide = piece.GetComponent<BrokeHide>()) hide->Dissolve(dissolveMinTime, dissolveMaxTime);
    }
}
