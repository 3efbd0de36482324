/*
 * Checks how an Event treats its handlers while the set of them changes: removal in the middle of
 * a raise, a repeated subscription, removal by token, and subscribers destroyed before a raise.
 * Listener components count the calls that reach them, and the tests read those counts after
 * Invoke. Each test sets up a TestWorld before it makes objects, and steps it where destroyed ones
 * have to be freed.
 */
#include <gtest/gtest.h>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "tests/support/TestWorld.h"

namespace {
class Listener : public Component {
public:
    int calls = 0;
    // Must be set before OnValueThenLeave is called, which dereferences it; OnValue never reads
    // it.
    Event<int>* source = nullptr;
    void OnValue(int) { ++calls; }
    void OnValueThenLeave(int) {
        ++calls;
        source->Unsubscribe(this, &Listener::OnValueThenLeave);
    }
};
}  // namespace

TEST(EventTest, UnsubscribingDuringRaiseAppliesFromNextRaise) {
    TestWorld w;
    Event<int> e;
    auto* a = GameObject::New("A")->AddComponent<Listener>();
    auto* b = GameObject::New("B")->AddComponent<Listener>();
    a->source = &e;
    e.Subscribe(a, &Listener::OnValueThenLeave);
    e.Subscribe(b, &Listener::OnValue);
    e.Invoke(1);
    EXPECT_EQ(a->calls, 1);
    EXPECT_EQ(b->calls, 1);  // the walk went on past the removal
    e.Invoke(2);
    EXPECT_EQ(a->calls, 1);
    EXPECT_EQ(b->calls, 2);
}

TEST(EventTest, SubscribeIfAbsentAndTokens) {
    TestWorld w;
    Event<int> e;
    auto* a = GameObject::New("A")->AddComponent<Listener>();
    EXPECT_TRUE(e.SubscribeIfAbsent(a, &Listener::OnValue));
    EXPECT_FALSE(e.SubscribeIfAbsent(a, &Listener::OnValue));
    EXPECT_TRUE(e.Contains(a, &Listener::OnValue));
    EXPECT_FALSE(e.Contains(a, &Listener::OnValueThenLeave));
    int sum = 0;
    auto token = e.Subscribe([&](int v) { sum += v; });
    e.Invoke(5);
    // A lambda has no object and method to be looked up by, so the token identifies it. Both
    // handlers are gone before the second Invoke, which is why sum stays 5 and calls stays 1.
    e.Unsubscribe(token);
    e.Unsubscribe(a, &Listener::OnValue);
    e.Invoke(5);
    EXPECT_EQ(a->calls, 1);
    EXPECT_EQ(sum, 5);
    EXPECT_FALSE(e.HasSubscribers());
}

TEST(EventTest, DestroyedSubscriberIsSkipped) {
    TestWorld w;
    Event<int> e;
    auto* a = GameObject::New("A")->AddComponent<Listener>();
    auto* b = GameObject::New("B")->AddComponent<Listener>();
    e.Subscribe(a, &Listener::OnValue);
    e.Subscribe(b, &Listener::OnValue);
    Destroy(a->gameObject());
    e.Invoke(1);  // a's memory lives until the frame ends, but it is not called
    EXPECT_EQ(a->calls, 0);
    EXPECT_EQ(b->calls, 1);
    w.Step();
    e.Invoke(1);  // and after it is freed, raising is still safe
    EXPECT_EQ(b->calls, 2);
}

TEST(EventTest, DestroyedSubscriberDoesNotBlockANewOneAtItsAddress) {
    TestWorld w;
    Event<int> e;
    auto* a = GameObject::New("A")->AddComponent<Listener>();
    e.Subscribe(a, &Listener::OnValue);
    Destroy(a->gameObject());
    EXPECT_FALSE(e.Contains(a, &Listener::OnValue));
    // The frame has to end here so that a is freed; until then its block cannot be reused for b.
    w.Step();
    // The allocator usually hands the freed block to the next object of the same size.
    auto* b = GameObject::New("B")->AddComponent<Listener>();
    EXPECT_TRUE(e.SubscribeIfAbsent(b, &Listener::OnValue));
    e.Invoke(1);
    EXPECT_EQ(b->calls, 1);
    EXPECT_EQ(e.Count(), 1u);  // the dead handler was dropped
}
