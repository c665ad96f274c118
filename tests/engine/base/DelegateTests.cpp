/*
 * Pins down when two bound callables count as the same handler, and how the events use that to
 * find what to remove. The delegate tests compare, hash and call handlers bound to member
 * functions, free functions and lambdas. The event tests add such handlers, remove some by an
 * equal delegate and read counters. The counters step by different amounts, so a total shows which
 * handlers ran as well as how many.
 */
#include "engine/base/Delegate.h"

#include <gtest/gtest.h>

#include <unordered_set>

#include "engine/base/Event.h"

namespace engine {
namespace {

struct Counter {
    int hits = 0;
    void Hit() { ++hits; }
    void Other() { hits += 100; }
    int Read() const { return hits; }
    virtual void Virtual() { hits += 10; }
    virtual ~Counter() = default;
};

struct Mixin {
    virtual ~Mixin() = default;
    int other = 0;
};
// Mixin comes first and both bases have virtual functions, so on the usual ABIs the Counter part
// lies past the start of a Derived. A Derived* and a Counter* to one object then hold different
// addresses, and a delegate has to compare the adjusted one.
struct Derived : Mixin, Counter {};

int freeCalls = 0;
void FreeA() {
    ++freeCalls;
}
void FreeB() {
    freeCalls += 2;
}

TEST(Delegate, EqualityByTargetAndFunction) {
    Counter a;
    Counter b;
    Derived d;
    auto lambda = [] {};
    Delegate<void()> fromLambda(lambda);
    // A copy keeps the identity of the delegate it came from, while wrapping the same lambda twice
    // gives two identities, as the table below expects.
    Delegate<void()> copyOfLambda = fromLambda;

    struct Case {
        const char* what;
        Delegate<void()> left;
        Delegate<void()> right;
        bool equal;
    };
    const Case cases[] = {
        {"same object, same method", {&a, &Counter::Hit}, {&a, &Counter::Hit}, true},
        {"same object, other method", {&a, &Counter::Hit}, {&a, &Counter::Other}, false},
        {"other object, same method", {&a, &Counter::Hit}, {&b, &Counter::Hit}, false},
        {"virtual method", {&a, &Counter::Virtual}, {&a, &Counter::Virtual}, true},
        {"derived and base pointer to one object",
         {&d, &Counter::Hit},
         {static_cast<Counter*>(&d), &Counter::Hit},
         true},
        {"const and non-const pointer to one object", Delegate<void()>(&a, &Counter::Read),
         Delegate<void()>(static_cast<const Counter*>(&a), &Counter::Read), true},
        {"same free function", &FreeA, &FreeA, true},
        {"other free function", &FreeA, &FreeB, false},
        {"copy of a lambda delegate", fromLambda, copyOfLambda, true},
        {"two delegates made from one lambda", Delegate<void()>(lambda), Delegate<void()>(lambda), false},
        {"empty and empty", {}, nullptr, true},
        {"empty and bound", {}, &FreeA, false},
    };
    // Equal delegates must hash alike or a hash set would miss them; unequal ones may collide, so
    // their hashes aren't compared.
    for (const auto& c : cases) {
        EXPECT_EQ(c.left == c.right, c.equal) << c.what;
        if (c.equal) {
            EXPECT_EQ(c.left.Hash(), c.right.Hash()) << c.what;
        }
    }
}

TEST(Delegate, CallsAndHashesAsKey) {
    Counter counter;
    Delegate<void()> hit(&counter, &Counter::Hit);
    hit();
    hit.Invoke();
    EXPECT_EQ(counter.hits, 2);

    Delegate<int(int, int)> add = [](int x, int y) { return x + y; };
    EXPECT_EQ(add(2, 3), 5);

    std::unordered_set<Delegate<void()>> set{hit, Delegate<void()>(&counter, &Counter::Hit), &FreeA};
    EXPECT_EQ(set.size(), 2u);

    EXPECT_THROW(Delegate<void()>()(), NullReferenceException);
}

TEST(Event, RemovesOneMatchingSubscription) {
    Counter counter;
    freeCalls = 0;
    Event<> event;
    event.Add(&counter, &Counter::Hit);
    event.Add(&counter, &Counter::Hit);
    event += &FreeA;
    // Add returns the delegate it stored. For a lambda that is the value to keep, since writing
    // the same lambda again makes a different handler.
    auto lambda = event.Add([&counter] { counter.hits += 1000; });

    EXPECT_TRUE(event.Remove(Delegate<void()>(&counter, &Counter::Hit)));  // a fresh, equal delegate
    EXPECT_TRUE(event.Remove(lambda));                                     // the stored copy of the lambda
    EXPECT_FALSE(event.Remove([&counter] { counter.hits += 1000; }));      // a new lambda is another handler
    EXPECT_FALSE(event.Remove(&FreeB));
    EXPECT_EQ(event.Count(), 2u);

    // One of the two Hit subscriptions and FreeA are left. A hits value of 2 would mean that both
    // equal entries stayed, and one above 1000 that the lambda did.
    event.Invoke();
    EXPECT_EQ(counter.hits, 1);
    EXPECT_EQ(freeCalls, 1);
}

// Handlers see the subscription list as it was when Invoke began; an exception stops the later ones.
TEST(Event, ChangesDuringInvokeApplyFromTheNextInvoke) {
    std::vector<std::string> calls;
    Event<int> event;
    Delegate<void(int)> third = [&](int) { calls.push_back("third"); };
    Delegate<void(int)> added = [&](int) { calls.push_back("added"); };
    event.Add([&](int) {
        calls.push_back("first");
        event.Remove(third);
        event.Add(added);
    });
    event.Add([&](int) { calls.push_back("second"); });
    event.Add(third);

    event.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "third"}));
    calls.clear();
    event.Invoke(2);
    // "third" is gone; the "added" this invocation adds again only runs from the next one.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "added"}));
    // The first Invoke leaves first, second and added. In the second, third is already gone, so
    // nothing is removed and added is appended again: duplicates are kept, which makes 4.
    EXPECT_EQ(event.Count(), 4u);

    Event<> failing;
    int after = 0;
    failing.Add([] { throw InvalidOperationException("boom"); });
    failing.Add([&] { ++after; });
    EXPECT_THROW(failing.Invoke(), InvalidOperationException);
    EXPECT_EQ(after, 0);
}

TEST(ThreadSafeEvent, AddRemoveAndInvokeFromManyThreads) {
    ThreadSafeEvent<int> event;
    std::atomic<int> total{0};
    // The one handler that counts. It stays for the whole run, so 4 threads with 500 invocations
    // of value 1 give 2000, whatever the other threads add or remove meanwhile.
    auto keep = event.Add([&](int v) { total += v; });
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 500; ++i) {
                auto handler = event.Add([](int) {});
                event.Invoke(1);
                EXPECT_TRUE(event.Remove(handler));
            }
        });
    }
    // The threads use event and total by reference, so they must end before the totals are read
    // and the locals go.
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(total.load(), 2000);
    EXPECT_EQ(event.Count(), 1u);
    EXPECT_TRUE(event.Remove(keep));
}

}  // namespace
}  // namespace engine
