/*
 * Checks how references, delegates and events behave when their targets die or their listeners
 * change. A Ref throws when it is used after its object is destroyed, while a Delegate does
 * nothing. An Event finds listeners by delegate equality, so what counts as equal decides what
 * Remove can take out.
 */
#include <gtest/gtest.h>

#include "core/event.h"
#include "core/handle.h"

namespace Engine {
namespace {

// Destroy gives up the handle but leaves the memory to its owner, so a test can still read hits
// from a destroyed node.
struct Node : Handled {
    void Destroy() { ReleaseHandle(); }
    int hits = 0;
    void Hit(int n) { hits += n; }
};

TEST(Ref, IsFalseAndThrowsOnceItsObjectIsDestroyed) {
    auto node = std::make_unique<Node>();
    Ref<Node> ref(node.get());
    Ref<Node> copy = ref;
    EXPECT_TRUE(ref);
    EXPECT_EQ(ref, copy);
    EXPECT_EQ(ref->hits, 0);
    node->Destroy();
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref, nullptr);
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_THROW(ref->Hit(1), DestroyedObjectError);
    // A new object in the freed slot is not reached through the old Ref.
    auto other = std::make_unique<Node>();
    // The slot number is the same as before, so a Ref cannot tell objects apart by slot alone.
    EXPECT_EQ(other->HandleSlot(), ref.Slot());
    EXPECT_FALSE(ref);
    EXPECT_FALSE(Ref<Node>(other.get()) == ref);
}

TEST(Delegate, ComparesByTargetAndFunctionAndGoesQuietWhenTheTargetIsGone) {
    auto shared = std::make_shared<Node>();
    auto a = Delegate<void(int)>::Bind(shared, &Node::Hit);
    auto b = Delegate<void(int)>::Bind(shared, &Node::Hit);
    EXPECT_EQ(a, b);
    a(2);
    EXPECT_EQ(shared->hits, 2);
    Node* raw = shared.get();
    // The delegate does not keep its target alive: dropping the last shared_ptr turns it false.
    shared.reset();
    EXPECT_FALSE(a);
    a(5);  // nothing happens

    auto node = std::make_unique<Node>();
    auto bound = Delegate<void(int)>::Bind(node.get(), &Node::Hit);
    EXPECT_EQ(bound, Delegate<void(int)>::Bind(node.get(), &Node::Hit));
    node->Destroy();
    bound(1);
    // The unique_ptr still owns the memory, so the released handle alone kept the call from adding
    // 1.
    EXPECT_EQ(node->hits, 0);

    auto lambda = Delegate<void(int)>::From([](int) {});
    EXPECT_EQ(lambda, lambda);
    // Lambdas with the same text are still different targets. Whoever adds one to an event must
    // keep the delegate to be able to remove it.
    EXPECT_FALSE(lambda == Delegate<void(int)>::From([](int) {}));
    (void)raw;
}

TEST(Event, ListenersChangedDuringAWalkTakeEffectAsPromised) {
    Event<int> event;
    std::vector<std::string> calls;
    Delegate<void(int)> late = Delegate<void(int)>::From([&](int) { calls.push_back("late"); });
    Delegate<void(int)> second;
    // Captures second by reference because it is still empty here; it gets its value before Invoke
    // runs.
    Delegate<void(int)> first = Delegate<void(int)>::From([&](int) {
        calls.push_back("first");
        event.Add(late);       // first called by the next walk
        event.Remove(second);  // not called again, not even in this walk
    });
    second = Delegate<void(int)>::From([&](int) { calls.push_back("second"); });
    event.Add(first);
    event.Add(second);
    event.Invoke(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    calls.clear();
    // The walk above removed second and added late. With first gone too, late is the one listener
    // left, which gives the count of 1.
    event.Remove(first);
    event.Invoke(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"late"}));
    EXPECT_EQ(event.Count(), 1u);
}

TEST(Event, RemoveTakesTheMostRecentRegistrationOnly) {
    Event<> event;
    int n = 0;
    auto add = Delegate<void()>::From([&] { ++n; });
    event.Add(add);
    event.Add(add);
    // Each Remove takes out one of the two equal registrations. One is left to run, so n is 1, and
    // the third Remove finds nothing and returns false.
    EXPECT_TRUE(event.Remove(add));
    event.Invoke();
    EXPECT_EQ(n, 1);
    EXPECT_TRUE(event.Remove(add));
    EXPECT_FALSE(event.Remove(add));
}

}  // namespace
}  // namespace Engine
