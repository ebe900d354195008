// Objects that leave the world and join it again (pooled objects shown again), while other objects have used
// the places they left: each comes back as it was set up, with nothing of what used those places between.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "physics_fixture.h"
#include "platform/physics/bullet_memory.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/joint.h"
#include "platform/physics/raycast_hit.h"

namespace physics_test {
namespace {

using engine::RigidBody;
using engine::Vector3;

constexpr int kCrateLayer = 3;
constexpr int kGhostLayer = 5;

// What uses the places an object left while it is away: made, stepped, put away again.
using Build = std::function<void(testing_support::TestWorld&, engine::GameObject&)>;

class RejoinTest : public PhysicsTest {
protected:
    void Intrude(const Build& build) {
        engine::GameObject& other = Make("Other", {0.0f, 3.0f, 0.0f});
        other.SetLayer(kGhostLayer + 1);
        build(world, other);
        Steps(3);
        other.SetActive(false);
        Steps(1);
    }

    // The top of whatever a ray straight down from high above x = `x` meets first.
    float TopAt(float x) {
        engine::RaycastHit hit;
        if (!physics().Raycast({x, 20.0f, 0.0f}, Vector3::down, 40.0f, &hit)) return -1.0f;
        return hit.point.y;
    }
};

struct Intruder {
    const char* name;
    Build build;
};

const Intruder kIntruders[] = {
    {"Nothing", [](testing_support::TestWorld&, engine::GameObject&) {}},
    {"HeavyKinematicBall",
     [](testing_support::TestWorld&, engine::GameObject& o) {
         o.AddComponent<engine::SphereCollider>(0.1f);
         o.AddComponent<RigidBody>(9.0f).SetKinematic(true);
     }},
    {"BodyOfTwoSolidsAndATrigger",
     [](testing_support::TestWorld& w, engine::GameObject& o) {
         o.AddComponent<engine::BoxCollider>(Vector3{3.0f, 0.2f, 3.0f});
         o.AddComponent<RigidBody>(7.0f).SetUseGravity(false);
         engine::GameObject& part = w.Create("Part", o);
         part.transform().SetLocalPosition({1.0f, 0.0f, 0.0f});
         part.AddComponent<engine::CapsuleCollider>(0.2f, 1.0f, 0);
         engine::GameObject& sense = w.Create("Sense", o);
         sense.AddComponent<engine::SphereCollider>(2.0f).SetTrigger(true);
     }},
    {"StaticTrigger", [](testing_support::TestWorld&,
                         engine::GameObject& o) { o.AddComponent<engine::BoxCollider>().SetTrigger(true); }},
};

class RejoinBodyTest : public RejoinTest, public ::testing::WithParamInterface<int> {};

TEST_P(RejoinBodyTest, ABodyBackInTheWorldKeepsItsMassShapeLayerAndContacts) {
    Ground();
    physics().IgnoreLayerCollision(kCrateLayer, kGhostLayer);
    // A static slab on a layer the crate ignores, between the crate and the ground.
    engine::GameObject& ghost = Make("Ghost", {4.0f, 0.5f, 0.0f});
    ghost.SetLayer(kGhostLayer);
    ghost.AddComponent<engine::BoxCollider>(Vector3{2.0f, 0.2f, 2.0f});

    engine::GameObject& crate = Make("Crate", {4.0f, 3.0f, 0.0f});
    crate.SetLayer(kCrateLayer);
    crate.AddComponent<engine::BoxCollider>(Vector3{0.5f, 0.5f, 0.5f});
    auto& body = crate.AddComponent<RigidBody>(2.0f);
    auto& heard = crate.AddComponent<ContactRecorder>();
    Steps(60);
    ASSERT_EQ(heard.collisionTags.size(), 1u);

    crate.SetActive(false);
    Intrude(kIntruders[GetParam()].build);
    crate.transform().SetPosition({4.0f, 3.0f, 0.0f});
    crate.transform().SetRotation(engine::Quaternion::identity);
    crate.SetActive(true);

    // Its shape: the half-metre box, found by a ray from above.
    EXPECT_NEAR(TopAt(4.0f), 3.25f, 0.02f);
    // Its mass: an impulse of 2 gives it 1 m/s; it came back at rest.
    EXPECT_NEAR(body.velocity().y, 0.0f, 1e-5f);
    body.AddForce({2.0f, 0.0f, 0.0f}, engine::ForceMode::Impulse);
    EXPECT_NEAR(body.velocity().x, 1.0f, 1e-4f);
    body.SetVelocity(Vector3::zero);
    // Its layer and contacts: it falls through the ghost again and lands on the ground, a new contact.
    Steps(60);
    EXPECT_NEAR(crate.transform().position().y, 0.25f, 0.02f);
    EXPECT_NEAR(crate.transform().position().x, 4.0f, 0.02f);
    EXPECT_EQ(heard.collisionTags.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(WhatUsedItsPlace, RejoinBodyTest, ::testing::Range(0, 4),
                         [](const ::testing::TestParamInfo<int>& param) { return kIntruders[param.param].name; });

TEST_F(RejoinTest, AColliderResizedWhileAwayComesBackAtItsNewSize) {
    engine::GameObject& post = Make("Post", {0.0f, 0.0f, 0.0f});
    auto& box = post.AddComponent<engine::BoxCollider>(Vector3{1.0f, 2.0f, 1.0f});
    EXPECT_NEAR(TopAt(0.0f), 1.0f, 1e-3f);
    post.SetActive(false);
    // The place it left is used by a collider of another kind and size meanwhile.
    Intrude([](testing_support::TestWorld&, engine::GameObject& o) { o.AddComponent<engine::SphereCollider>(0.5f); });
    box.SetSize({1.0f, 4.0f, 1.0f});
    post.SetActive(true);
    EXPECT_NEAR(TopAt(0.0f), 2.0f, 1e-3f);

    // A capsule turned to another axis while away is a new kind of shape: it lies along x when it is back.
    engine::GameObject& log = Make("Log", {6.0f, 0.0f, 0.0f});
    auto& capsule = log.AddComponent<engine::CapsuleCollider>(0.25f, 2.0f);
    EXPECT_NEAR(TopAt(6.0f), 1.0f, 1e-3f);
    log.SetActive(false);
    capsule.SetDirection(0);
    log.SetActive(true);
    EXPECT_NEAR(TopAt(6.0f), 0.25f, 1e-3f);
    EXPECT_NEAR(TopAt(6.5f), 0.25f, 1e-3f);
}

TEST_F(RejoinTest, AJointBackInTheWorldHoldsItsOwnPairAgain) {
    // A kinematic anchor with a weight hanging 1 m below it on a joint.
    auto hang = [this](const char* name, float x) -> engine::GameObject& {
        engine::GameObject& rig = Make(name, {x, 5.0f, 0.0f});
        rig.AddComponent<engine::BoxCollider>(Vector3{0.2f, 0.2f, 0.2f});
        rig.AddComponent<RigidBody>(1.0f).SetKinematic(true);
        engine::GameObject& weight = world.Create(std::string(name) + " weight", rig);
        weight.transform().SetLocalPosition({0.0f, -1.0f, 0.0f});
        weight.AddComponent<engine::SphereCollider>(0.1f);
        weight.AddComponent<RigidBody>(1.0f);
        auto& joint = weight.AddComponent<engine::Joint>();
        joint.SetConnectedBody(rig.GetComponent<RigidBody>());
        joint.SetAnchor({0.0f, 1.0f, 0.0f});
        return rig;
    };
    engine::GameObject& first = hang("First", 0.0f);
    Steps(30);
    first.SetActive(false);
    // Another rig takes the places the first one left, then leaves too.
    engine::GameObject& second = hang("Second", 8.0f);
    Steps(30);
    second.SetActive(false);
    first.SetActive(true);
    Steps(60);

    const engine::Transform& weight = *first.transform().Find("First weight");
    EXPECT_NEAR(Vector3::Distance(weight.position(), first.transform().position()), 1.0f, 0.05f);
    EXPECT_NEAR(weight.position().x, 0.0f, 0.05f);
    EXPECT_EQ(physics().jointCount(), 1u);  // the second rig's joint left with it
}

// Bullet's memory for an object that left (its broadphase proxy, tree nodes, pair records) serves it, or the next
// one, when it joins again: once the lists have what the scene needs, leaving and joining asks the heap for
// nothing, and everything taken is given back.
TEST_F(RejoinTest, LeavingAndJoiningAgainAsksTheHeapForNothingOnceWarm) {
    Ground();
    std::vector<engine::GameObject*> crates;
    for (int i = 0; i < 8; ++i) {
        engine::GameObject& crate = Make("Crate", {static_cast<float>(i), 0.6f, 0.0f});
        crate.AddComponent<engine::BoxCollider>(Vector3{0.5f, 0.5f, 0.5f});
        crate.AddComponent<RigidBody>(1.0f);
        crates.push_back(&crate);
    }
    auto cycle = [&] {
        for (engine::GameObject* crate : crates) crate->SetActive(false);
        Steps(2);
        for (engine::GameObject* crate : crates) crate->SetActive(true);
        Steps(10);
    };
    Steps(10);
    cycle();  // warm: the lists now hold what the crates use
    const std::uint64_t inUse = engine::BulletMemory::blocksInUse();
    const std::uint64_t asked = engine::BulletMemory::heapRequests();
    ASSERT_GT(asked, 0u) << "Bullet's memory does not come through the lists";
    for (int round = 0; round < 3; ++round) cycle();
    EXPECT_EQ(engine::BulletMemory::heapRequests(), asked);
    EXPECT_EQ(engine::BulletMemory::blocksInUse(), inUse);
}

// Room reserved ahead (as a level does when it is built) leaves the counts alone, and bodies, colliders and
// joints joining into it behave as without it: the crates fall onto the ground, the joint holds.
TEST_F(RejoinTest, ReservedRoomChangesNothingButWhereRecordsComeFrom) {
    Ground();
    const std::size_t colliders = physics().colliderCount();
    physics().Reserve(64, 128, 16);
    EXPECT_EQ(physics().bodyCount(), 0u);
    EXPECT_EQ(physics().colliderCount(), colliders);
    EXPECT_EQ(physics().jointCount(), 0u);
    std::vector<engine::GameObject*> crates;
    for (int i = 0; i < 8; ++i) {
        engine::GameObject& crate = Make("Crate", {static_cast<float>(i) * 2.0f, 2.0f, 0.0f});
        crate.AddComponent<engine::BoxCollider>(Vector3{0.5f, 0.5f, 0.5f});
        crate.AddComponent<RigidBody>(1.0f);
        crates.push_back(&crate);
    }
    auto& joint = crates[1]->AddComponent<engine::Joint>();
    joint.SetConnectedBody(crates[0]->GetComponent<RigidBody>());
    EXPECT_EQ(physics().bodyCount(), 8u);
    EXPECT_EQ(physics().colliderCount(), colliders + 8);
    EXPECT_EQ(physics().jointCount(), 1u);
    Steps(100);
    EXPECT_TRUE(joint.isConnected());
    for (std::size_t i = 2; i < crates.size(); ++i) EXPECT_NEAR(crates[i]->transform().position().y, 0.25f, 0.05f);
    physics().Reserve(4, 4, 4);  // less than there is: nothing shrinks
    EXPECT_EQ(physics().bodyCount(), 8u);
}

// Room reserved while pairs of touching objects are in the world (a level built during play) keeps them: Bullet
// still finds each pair where it was, so the resting crates enter nothing anew, and pairs leave and come back as
// before (a lost pair would outlive its object and be read after it left).
TEST_F(RejoinTest, RoomReservedWhilePairsTouchKeepsEveryPair) {
    Ground();
    std::vector<ContactRecorder*> recorders;
    std::vector<engine::GameObject*> crates;
    for (int i = 0; i < 6; ++i) {
        engine::GameObject& crate = DynamicBox("Crate", {static_cast<float>(i) * 0.9f, 0.5f, 0.0f});
        recorders.push_back(&crate.AddComponent<ContactRecorder>());
        crates.push_back(&crate);
    }
    Steps(60);
    std::vector<std::size_t> entered;
    for (const ContactRecorder* r : recorders) {
        ASSERT_FALSE(r->collisions.empty()) << "each crate rests on the ground";
        entered.push_back(r->collisions.size());
    }
    physics().Reserve(2048, 4096, 64);
    Steps(30);
    for (std::size_t i = 0; i < recorders.size(); ++i)
        EXPECT_EQ(recorders[i]->collisions.size(), entered[i]) << "crate " << i << " entered again";
    for (std::size_t i = 0; i < crates.size(); i += 2) crates[i]->SetActive(false);
    Steps(5);
    for (std::size_t i = 0; i < crates.size(); i += 2) crates[i]->SetActive(true);
    Steps(30);
    for (std::size_t i = 0; i < crates.size(); i += 2) {
        EXPECT_GT(recorders[i]->collisions.size(), entered[i]) << "crate " << i << " back on the ground";
        EXPECT_NEAR(crates[i]->transform().position().y, 0.5f, 0.05f);
    }
}

// A size seen more often than ever before takes a slab of several blocks at once: a run of new blocks of one
// size asks the heap a few times, not once a block, and every block is its own, aligned and zeroed.
TEST(BulletMemory, ANewPeakOfOneSizeTakesSlabsNotSingleBlocks) {
    constexpr std::size_t kSize = 1000;  // a size Bullet itself hardly asks for
    std::vector<unsigned char*> blocks;
    const std::uint64_t asked = engine::BulletMemory::heapRequests();
    for (int i = 0; i < 64; ++i) {
        auto* block = static_cast<unsigned char*>(engine::BulletMemory::Allocate(kSize));
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(block) % 16u, 0u);
        for (std::size_t b = 0; b < kSize; b += 97) ASSERT_EQ(block[b], 0) << i;
        std::memset(block, 0xcd, kSize);
        blocks.push_back(block);
    }
    EXPECT_LE(engine::BulletMemory::heapRequests() - asked, 8u);
    std::vector<unsigned char*> sorted = blocks;
    std::sort(sorted.begin(), sorted.end());
    for (std::size_t i = 1; i < sorted.size(); ++i) EXPECT_GE(sorted[i] - sorted[i - 1], 1000) << "overlapping";
    for (unsigned char* block : blocks) engine::BulletMemory::Free(block);
    const std::uint64_t warm = engine::BulletMemory::heapRequests();
    for (int i = 0; i < 64; ++i) blocks[static_cast<std::size_t>(i)] = static_cast<unsigned char*>(engine::BulletMemory::Allocate(kSize));
    EXPECT_EQ(engine::BulletMemory::heapRequests(), warm) << "the freed blocks serve the same peak again";
    for (unsigned char* block : blocks) engine::BulletMemory::Free(block);
}

// Blocks come zeroed and 16-byte aligned, a freed block serves the next request of its size, and large blocks
// go straight to the heap and back.
TEST(BulletMemory, BlocksAreZeroedAlignedAndReusedBySize) {
    struct Case {
        std::size_t size;
        bool pooled;
    };
    for (const Case c : {Case{1, true}, Case{79, true}, Case{1024, true}, Case{1025, false}, Case{70000, false}}) {
        void* first = engine::BulletMemory::Allocate(c.size);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(first) % 16u, 0u) << c.size;
        std::memset(first, 0xab, c.size);
        engine::BulletMemory::Free(first);
        const std::uint64_t asked = engine::BulletMemory::heapRequests();
        auto* again = static_cast<unsigned char*>(engine::BulletMemory::Allocate(c.size));
        EXPECT_EQ(engine::BulletMemory::heapRequests(), asked + (c.pooled ? 0u : 1u)) << c.size;
        if (c.pooled) {
            EXPECT_EQ(static_cast<void*>(again), first) << c.size;
        }
        for (std::size_t i = 0; i < c.size; ++i) ASSERT_EQ(again[i], 0) << c.size << " byte " << i;
        engine::BulletMemory::Free(again);
    }
    engine::BulletMemory::Free(nullptr);
}

}  // namespace
}  // namespace physics_test
