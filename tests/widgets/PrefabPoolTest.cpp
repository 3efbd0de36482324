/*
 * Exercises PrefabPool through its public calls: the order in which copies come out, the active
 * and inactive counts, the refusal of a second Return, and rejected arguments. Each test opens a
 * TestWorld before making any GameObject, then builds a prefab and a pool from it. Segment counts
 * its Start and OnDestroy calls, so a test can tell whether the pool ran those hooks on a copy.
 */
#include <gtest/gtest.h>

#include "platform/core/Reflect.h"
#include "tests/support/TestWorld.h"
#include "widgets/PrefabPool.h"

namespace {
class Segment : public Component {
public:
    int starts = 0;
    int teardowns = 0;
    void Start() override { ++starts; }
    void OnDestroy() override { ++teardowns; }
};
}  // namespace

// Registers both hooks under their names, which is what lets a message sent by name reach them.
MAKEOVER_COMPONENT(Segment, Component) {
    type.Method("Start", &Segment::Start).Method("OnDestroy", &Segment::OnDestroy);
}

using Dazzlet::PrefabPool;

TEST(PrefabPoolTest, FilledPoolHandsOutTheLastMadeFirst) {
    TestWorld w;
    GameObject* prefab = GameObject::New("Line");
    prefab->AddComponent<Segment>();
    GameObject* parent = GameObject::New("Lines");
    PrefabPool pool(prefab, parent, 5);
    ASSERT_EQ(parent->transform()->childCount(), 5);
    for (Transform* t : parent->transform()->children()) EXPECT_FALSE(t->gameObject()->activeSelf());
    EXPECT_EQ(pool.countInactive(), 5);
    EXPECT_EQ(pool.countActive(), 0);

    GameObject* got = pool.Get();
    // Index 4 is the last of the five children made, so the pool hands out from the top like a
    // stack.
    EXPECT_EQ(got, parent->transform()->GetChild(4)->gameObject());
    EXPECT_TRUE(got->activeSelf());
    EXPECT_EQ(got->GetComponent<Segment>()->starts, 1);  // run again by message on the way out
}

TEST(PrefabPoolTest, EmptyPoolMakesANewCopyWithoutRerunningStart) {
    TestWorld w;
    GameObject* prefab = GameObject::New("Line");
    prefab->AddComponent<Segment>();
    PrefabPool pool(prefab);
    GameObject* got = pool.Get();
    EXPECT_EQ(got->transform()->parent()->gameObject()->name(), "PrefabPool");
    // The world is never stepped here, so a count other than 0 could only come from Get itself.
    EXPECT_EQ(got->GetComponent<Segment>()->starts, 0);
    pool.Return(got);
    EXPECT_FALSE(got->activeSelf());
    // Return runs the teardown hook but only deactivates the copy, which is why its counters can
    // still be read.
    EXPECT_EQ(got->GetComponent<Segment>()->teardowns, 1);
}

TEST(PrefabPoolTest, CountsAndDoubleReturn) {
    TestWorld w;
    GameObject* prefab = GameObject::New("Line");
    PrefabPool pool(prefab, GameObject::New("Lines"));
    GameObject* a = pool.Get();
    GameObject* b = pool.Get();
    pool.Get();
    pool.Return(a);
    EXPECT_EQ(pool.countActive(), 2);
    pool.Return(a);
    EXPECT_TRUE(Log::Contains("Trying to destroy object that is already released to pool."));
    // Returned again below another one: still refused, so a is never handed to two users.
    Log::ClearCaptured();
    pool.Return(b);
    pool.Return(a);
    EXPECT_TRUE(Log::Contains("Trying to destroy object that is already released to pool."));
    EXPECT_EQ(pool.countInactive(), 2);
    EXPECT_EQ(pool.count(), 3);
    // The pool holds a below b, so b leaves first, then a, and the third Get has to make a new
    // copy. Had the first refused Return stored a again, that third Get would hand out a twice.
    EXPECT_EQ(pool.Get(), b);
    EXPECT_EQ(pool.Get(), a);
    EXPECT_NE(pool.Get(), a);
}

TEST(PrefabPoolTest, ArgumentErrors) {
    TestWorld w;
    PrefabPool pool(GameObject::New("Line"), GameObject::New("Lines"));
    EXPECT_THROW(pool.Get(0), std::out_of_range);
    std::vector<GameObject*> empty;
    try {
        pool.Get(&empty);
        // Reached only when Get accepts the empty vector; the catch then pins the exact message.
        FAIL();
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "array.Length must be > 0");
    }
    EXPECT_THROW(pool.Get(static_cast<std::vector<GameObject*>*>(nullptr)), std::invalid_argument);
    std::vector<GameObject*> three(3);
    // The vector's length sets how many copies are taken, and its slots are filled in place. A
    // count of exactly 3 also shows that the failed calls above took nothing out.
    pool.Get(&three);
    EXPECT_EQ(pool.countActive(), 3);
    EXPECT_NE(three[0], three[2]);
}
