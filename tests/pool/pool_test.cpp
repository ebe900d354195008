/*
 * Drives a Pool through its public calls in a live TestWorld. The fixture registers a template and
 * a parent object, MakePool builds an initialized pool, PreparedObject takes an object out, and
 * deactivating that object is all it takes to give it back. The checks read the queue in order, so
 * they fix which clone is handed out as well as how many exist. A recording component on the
 * template shows whether a clone is enabled before or after it is placed. A pool needs Initialize
 * and a live parent before it can make clones.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "pool/pool.h"
#include "support/test_world.h"

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using testing_support::TestWorld;

namespace {

// Remembers where its object stood each time it was enabled.
class EnablePlace : public engine::Behaviour {
public:
    // Oldest first: the size counts the enables and back() is the latest place.
    std::vector<Vector3> enabledAt;

protected:
    // Reads the world position during the enable itself, so a move made later in the same call
    // does not alter the entry.
    void OnEnable() override { enabledAt.push_back(transform().position()); }
};

// A pool parent object "PoolDart" at (10, 0, 0) and a template "Dart" whose root sits 1 above its parent.
class PoolTest : public ::testing::Test {
protected:
    PoolTest() : holder(world.Create("PoolDart")) {
        holder.transform().SetPosition({10, 0, 0});
        // The root's position is local: under the holder at (10, 0, 0) a new clone stands at (10,
        // 1, 0) in the world, the value the tests below look for.
        world.context().templates().Register("Dart", [](GameObject& root) {
            root.transform().SetLocalPosition({0, 1, 0});
            root.AddComponent<EnablePlace>();
        });
    }
    // With size 0 the queue starts empty, so the first hand-out has to make a clone.
    Pool MakePool(int size, bool repeat) {
        Pool pool("Dart", size, PoolType::Obj, repeat);
        pool.Initialize(&holder.transform());
        return pool;
    }
    // A snapshot, head of the queue first. Later hand-outs reorder the queue but not the returned
    // vector, so a test can compare against the order at the time of the call.
    static std::vector<GameObject*> Clones(const Pool& pool) {
        std::vector<GameObject*> out;
        for (int i = 0; i < pool.runTimeSize(); ++i) out.push_back(pool.Queue()[i].Get());
        return out;
    }

    // Must stay above holder: members are built in declaration order, and holder is bound to an
    // object that world creates.
    TestWorld world;
    GameObject& holder;
};

}  // namespace

TEST_F(PoolTest, InitializeMakesInactiveClonesUnderItsParent) {
    Pool pool = MakePool(3, true);
    ASSERT_EQ(pool.runTimeSize(), 3);
    EXPECT_EQ(pool.Parent(), &holder.transform());
    for (GameObject* clone : Clones(pool)) {
        ASSERT_NE(clone, nullptr);
        EXPECT_EQ(clone->name(), "Dart");
        EXPECT_FALSE(clone->activeSelf());
        EXPECT_EQ(clone->transform().parent(), &holder.transform());
        EXPECT_EQ(clone->transform().position(), Vector3(10, 1, 0)) << "template values are relative to the parent";
        EXPECT_EQ(clone->GetComponent<EnablePlace>()->enabledAt.size(), 1u) << "made, enabled, then deactivated";
    }
}

// A hand-out goes to the tail, so after three the queue reads a, b, c again. Deactivating a leaves
// an inactive clone at the head, which is reused, giving b, c, a. The head is then the active b,
// so a fourth clone is made and the queue becomes b, c, a, d.
TEST_F(PoolTest, RepeatPoolReusesReturnedClonesAndGrowsWhileAllAreInUse) {
    Pool pool = MakePool(3, true);
    const auto made = Clones(pool);
    GameObject& a = pool.PreparedObject();
    GameObject& b = pool.PreparedObject();
    GameObject& c = pool.PreparedObject();
    EXPECT_EQ((std::vector<GameObject*>{&a, &b, &c}), made) << "handed out in queue order";
    EXPECT_TRUE(a.activeSelf() && b.activeSelf() && c.activeSelf());

    a.SetActive(false);  // its user is done with it
    EXPECT_EQ(&pool.PreparedObject(), &a);
    EXPECT_EQ(pool.runTimeSize(), 3);

    GameObject& d = pool.PreparedObject();  // all three in use
    EXPECT_EQ(std::count(made.begin(), made.end(), &d), 0);
    EXPECT_EQ(pool.runTimeSize(), 4);
    EXPECT_EQ(pool.Queue()[3].Get(), &d) << "the newest hand-out is at the tail";
}

// Only the head of the queue decides. A repeat pool reuses it when it is inactive, a non-repeat
// pool when it is active; otherwise the pool grows by one. Either way the object handed out ends
// up active and at the tail.
TEST_F(PoolTest, ReuseRuleTable) {
    enum class Head { Empty, Inactive, Active };
    struct Case {
        bool repeat;
        Head head;
        bool reused;
    };
    const Case cases[] = {
        {true, Head::Empty, false},  {true, Head::Inactive, true},   {true, Head::Active, false},
        {false, Head::Empty, false}, {false, Head::Inactive, false}, {false, Head::Active, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "repeat " << c.repeat << ", head " << static_cast<int>(c.head));
        // Size 1 gives an inactive head straight from Initialize. Size 0 leaves the queue empty,
        // and one hand-out from there gives an active head.
        Pool pool = MakePool(c.head == Head::Inactive ? 1 : 0, c.repeat);
        if (c.head == Head::Active) pool.PreparedObject();
        const int before = pool.runTimeSize();
        // Null for an empty queue, so the comparison with the object handed out below is simply
        // false.
        GameObject* head = before > 0 ? pool.Queue()[0].Get() : nullptr;

        GameObject& got = pool.PreparedObject();
        EXPECT_EQ(&got == head, c.reused);
        EXPECT_EQ(pool.runTimeSize(), c.reused ? before : before + 1);
        EXPECT_EQ(pool.Queue()[pool.runTimeSize() - 1].Get(), &got);
        EXPECT_TRUE(got.activeSelf());
    }
}

TEST_F(PoolTest, NonRepeatPoolMovesItsStillActiveCloneToTheNewPlace) {
    Pool pool = MakePool(0, false);
    GameObject& dart = pool.PreparedObject({1, 1, 1}, Quaternion::identity);
    // The head is active, which is the case where a non-repeat pool reuses: the same dart is moved
    // although its first user never gave it back.
    EXPECT_EQ(&pool.PreparedObject({5, 0, -2}, Quaternion::Euler(0, 90, 0)), &dart);
    EXPECT_EQ(pool.runTimeSize(), 1);
    EXPECT_EQ(dart.transform().position(), Vector3(5, 0, -2));
    EXPECT_NEAR(dart.transform().eulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(PoolTest, PreparedObjectActivatesFirstThenPlaces) {
    Pool pool = MakePool(1, true);
    // The arguments are world values: the clone remains a child of the holder at x = 10 and still
    // ends at (0, 0, 7). Its recorder has an entry from its creation and one from this hand-out,
    // and back() reads the second.
    GameObject& clone = pool.PreparedObject({0, 0, 7}, Quaternion::Euler(0, 0, 30), {2, 2, 2});
    EXPECT_EQ(clone.GetComponent<EnablePlace>()->enabledAt.back(), Vector3(10, 1, 0))
        << "enabled where it was left, placed after";
    EXPECT_EQ(clone.transform().position(), Vector3(0, 0, 7));
    EXPECT_NEAR(clone.transform().eulerAngles().z, 30.0f, 1e-3f);
    EXPECT_EQ(clone.transform().localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(clone.transform().parent(), &holder.transform()) << "it keeps the pool's parent object";
}

TEST_F(PoolTest, DesAllDeactivatesEveryCloneAndKeepsThemQueued) {
    Pool pool = MakePool(2, true);
    // Three hand-outs from a pool of two force one growth, so DesAll is also tested on a clone
    // made after Initialize.
    for (int i = 0; i < 3; ++i) pool.PreparedObject();
    ASSERT_EQ(pool.runTimeSize(), 3);
    pool.DesAll();
    EXPECT_EQ(pool.runTimeSize(), 3);
    for (GameObject* clone : Clones(pool)) EXPECT_FALSE(clone->activeSelf());

    Pool never("Dart", 2);
    never.DesAll();  // never initialized: nothing to do
    EXPECT_EQ(never.runTimeSize(), 0);
}

// The queue starts as made[0], made[1]. The first is dropped as soon as its destruction is
// requested, before the world steps, which leaves made[1] alone. That one is then active, so the
// next hand-out makes a fresh clone and the size returns to 2.
TEST_F(PoolTest, ACloneDestroyedElsewhereIsDroppedNotHandedOut) {
    Pool pool = MakePool(2, true);
    const auto made = Clones(pool);
    world.context().Destroy(*made[0]);
    EXPECT_EQ(&pool.PreparedObject(), made[1]) << "a clone about to be destroyed is not handed out either";
    EXPECT_EQ(pool.runTimeSize(), 1);
    world.Step(1);
    GameObject& fresh = pool.PreparedObject();
    EXPECT_NE(&fresh, made[1]);
    EXPECT_EQ(pool.runTimeSize(), 2);
}

// A stocked pool hands out as an unstocked one does, turn for turn: the same reuse or growth, its new clones
// taken from the stock (inactive until then, under the parent, made as the template makes them) instead of
// made on the spot; once the stock is used up it clones again.
TEST_F(PoolTest, AStockedPoolHandsOutAsBeforeAndClonesOnlyPastItsStock) {
    Pool plain = MakePool(1, true);
    Pool stocked = MakePool(1, true);
    // The argument is a total to reach, not a number to add. Stocked clones wait outside the
    // queue.
    stocked.Stock(2);
    stocked.Stock(1);  // already has that many: nothing more
    ASSERT_EQ(stocked.stockSize(), 2);
    // Both pools share the holder, so it has four children: one queued clone for each pool and the
    // two in stock. Leaving out the queued ones finds the stock.
    const auto queued = {Clones(plain)[0], Clones(stocked)[0]};
    std::vector<GameObject*> spare;
    for (int i = 0; i < holder.transform().childCount(); ++i) {
        GameObject* o = &holder.transform().GetChild(i).gameObject();
        if (std::count(queued.begin(), queued.end(), o) == 0) spare.push_back(o);
    }
    ASSERT_EQ(spare.size(), 2u);
    for (GameObject* o : spare) {
        EXPECT_FALSE(o->activeSelf());
        EXPECT_EQ(o->name(), "Dart");
        EXPECT_EQ(o->GetComponent<EnablePlace>()->enabledAt.size(), 1u) << "made as any clone is";
    }

    // Take, take, return the first, take, take, take: reuse, growth, reuse, growth past the stock.
    const bool returns[] = {false, true, false, false, false};
    // Six hand-outs in all. The first and third reuse the clone each pool began with; the second,
    // fourth, fifth and sixth grow the queue to five. The stock of two covers the second and
    // fourth, and the last two are cloned on the spot.
    std::vector<GameObject*> fromPlain{&plain.PreparedObject()}, fromStocked{&stocked.PreparedObject()};
    for (bool giveBack : returns) {
        // The first object taken is also at the head of its queue at this point, so giving it back
        // leads to reuse.
        if (giveBack) {
            fromPlain.front()->SetActive(false);
            fromStocked.front()->SetActive(false);
        }
        const int plainBefore = plain.runTimeSize(), stockedBefore = stocked.runTimeSize();
        fromPlain.push_back(&plain.PreparedObject());
        fromStocked.push_back(&stocked.PreparedObject());
        EXPECT_EQ(plain.runTimeSize() - plainBefore, stocked.runTimeSize() - stockedBefore);
        // A pointer already in the list means reuse. The range stops before the last element,
        // which would otherwise always count itself.
        const bool plainReused = std::count(fromPlain.begin(), fromPlain.end() - 1, fromPlain.back()) > 0;
        const bool stockedReused = std::count(fromStocked.begin(), fromStocked.end() - 1, fromStocked.back()) > 0;
        EXPECT_EQ(plainReused, stockedReused);
    }
    EXPECT_EQ(stocked.stockSize(), 0);
    EXPECT_EQ(stocked.runTimeSize(), plain.runTimeSize());
    for (GameObject* o : spare)
        EXPECT_EQ(std::count(fromStocked.begin(), fromStocked.end(), o), 1) << "each stocked clone handed out once";
    EXPECT_EQ(std::count(spare.begin(), spare.end(), fromStocked.back()), 0) << "the last is a fresh clone";
}

// With a pool of size 0 the holder's only children are the two in stock. One is about to be
// destroyed and the other was activated by someone else; both are passed over and leave the stock,
// so the object handed out is a new clone.
TEST_F(PoolTest, AStockedCloneDestroyedOrTakenElsewhereIsNotHandedOut) {
    Pool pool = MakePool(0, true);
    pool.Stock(2);
    std::vector<GameObject*> spare;
    for (int i = 0; i < holder.transform().childCount(); ++i) spare.push_back(&holder.transform().GetChild(i).gameObject());
    ASSERT_EQ(spare.size(), 2u);
    world.context().Destroy(*spare[0]);
    spare[1]->SetActive(true);  // someone else's now
    GameObject& got = pool.PreparedObject();
    EXPECT_NE(&got, spare[0]);
    EXPECT_NE(&got, spare[1]);
    EXPECT_EQ(pool.stockSize(), 0);
}

TEST_F(PoolTest, WithoutALiveParentNoCloneCanBeMade) {
    Pool never("Dart", 1, PoolType::Obj, true);
    EXPECT_THROW(never.PreparedObject(), std::logic_error);

    Pool pool = MakePool(1, true);
    pool.PreparedObject();
    world.context().Destroy(holder);
    // The step carries out the destruction, which takes the clones along as children of the
    // holder.
    world.Step(1);
    EXPECT_THROW(pool.PreparedObject(), std::logic_error) << "its parent object and its clones are gone";
    // The dead clone has left the queue even though the call threw.
    EXPECT_EQ(pool.runTimeSize(), 0);
}
