/*
 * Tests a list whose items carry their own slot, so that membership can be checked and ended
 * through the item, even while the list is being walked. A table of cases runs one walk each: the
 * callback edits the list or starts an inner walk, and the recorded visit order and the final
 * contents are compared with the expected strings. Further tests cover the owning membership
 * object, payloads kept parallel to the items, and long runs of removals. Items must outlive their
 * time in the list, since it hands out pointers to them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/StableList.h"

namespace engine {
namespace {

// The slot lives inside the item and records its place in a list, so an item can be in one list at
// a time through it. The converting constructor lets the pool be written as plain letters.
struct Item {
    Item(char n) : name(n) {}
    char name;
    StableListSlot slot;
};

// Items a..f, so a case names them by letter.
struct Pool {
    Item items[6] = {{'a'}, {'b'}, {'c'}, {'d'}, {'e'}, {'f'}};
    // The letter is turned into an index, so 'd' gives items[3]. There is no range check: callers
    // must stay within 'a' to 'f'.
    Item* operator[](char name) { return &items[name - 'a']; }
};

std::string Names(const std::vector<Item*>& items) {
    std::string out;
    for (const Item* item : items) {
        out += item->name;
    }
    return out;
}

// The list under test with each item's own slot, so that cases name items alone.
class TestList {
public:
    // The list takes a reference, so null has to be filtered out before the dereference.
    void Add(Item* item) {
        if (item != nullptr) {
            list.Add(*item, item->slot);
        }
    }
    bool Remove(Item* item) { return item != nullptr && list.Remove(item->slot); }
    bool Contains(const Item* item) const { return item != nullptr && list.Contains(item->slot); }
    template <class F>
    void ForEach(F&& f) {
        list.ForEach(std::forward<F>(f));
    }
    std::vector<Item*> Items() const { return list.Items(); }
    std::size_t Size() const { return list.Size(); }
    bool Empty() const { return list.Empty(); }
    bool IsWalking() const { return list.IsWalking(); }

    StableList<Item> list;
};

struct WalkCase {
    const char* name;
    // One letter per item, added in this order before the walk starts.
    std::string listed;
    // Called with each visited item; may change the list (or walk it again).
    std::function<void(TestList&, Pool&, Item&, std::string& visits)> onVisit;
    std::string visits;  // the order the outer walk (and any inner one, marked by '|') called items
    std::string after;   // the list once the walk ended
};

class StableListWalk : public ::testing::TestWithParam<WalkCase> {};

TEST_P(StableListWalk, VisitsAndEndsAsTheInvariantsSay) {
    const WalkCase& c = GetParam();
    Pool pool;
    TestList list;
    for (char name : c.listed) {
        list.Add(pool[name]);
    }
    std::string visits;
    list.ForEach([&](Item& item) {
        // The name is recorded before the callback runs, so an item that removes itself still
        // shows up in the visits.
        visits += item.name;
        if (c.onVisit) {
            c.onVisit(list, pool, item, visits);
        }
    });
    EXPECT_EQ(visits, c.visits);
    // The walk must have closed its own bookkeeping by now, including after nested walks and
    // removals.
    EXPECT_FALSE(list.IsWalking());
    EXPECT_EQ(Names(list.Items()), c.after);
    EXPECT_EQ(list.Size(), c.after.size());
    list.list.Validate();
    // Goes over the whole pool, not just the listed items, so a slot that wrongly still claims
    // membership after a removal is caught as well.
    for (Item& item : pool.items) {
        EXPECT_EQ(list.Contains(&item), c.after.find(item.name) != std::string::npos) << item.name;
    }
}

using L = TestList;
// Each row gives the name, the starting letters, the callback, the expected visits and the
// expected list afterwards.
const WalkCase walkCases[] = {
    {"PlainWalkInOrder", "abc", nullptr, "abc", "abc"},
    {"AddDuringWalkIsVisitedAtTheEnd", "abc",
     [](L& l, Pool& p, Item& i, std::string&) {
         // The walk has no fixed end taken at its start: d is appended during the first call and
         // is still reached.
         if (i.name == 'a')
             l.Add(p['d']);
     },
     "abcd", "abcd"},
    {"AddingAListedItemDoesNothing", "abc",
     [](L& l, Pool& p, Item& i, std::string&) {
         if (i.name == 'b')
             l.Add(p['a']);
     },
     "abc", "abc"},
    {"RemoveAheadIsNotVisited", "abcd",
     [](L& l, Pool& p, Item& i, std::string&) {
         if (i.name == 'a')
             l.Remove(p['c']);
     },
     "abd", "abd"},
    {"RemoveBehindKeepsTheWalkInStep", "abcd",
     [](L& l, Pool& p, Item& i, std::string&) {
         // Item a lies behind the walk. If its removal shifted the others at once, the walk would
         // skip d.
         if (i.name == 'c')
             l.Remove(p['a']);
     },
     "abcd", "bcd"},
    {"RemoveSelf", "abc",
     [](L& l, Pool&, Item& i, std::string&) {
         if (i.name == 'b')
             l.Remove(&i);
     },
     "abc", "ac"},
    {"RemovedAndAddedAgainAfterItsCallIsNotCalledTwice", "abc",
     [](L& l, Pool&, Item& i, std::string&) {
         if (i.name == 'a') {
             // The item gets a new place at the end, yet this walk has already called it, so the
             // visits stay abc while the list becomes bca.
             l.Remove(&i);
             l.Add(&i);
         }
     },
     "abc", "bca"},
    {"RemovedBeforeItsCallAndAddedAgainIsCalledAtTheEnd", "abc",
     [](L& l, Pool& p, Item& i, std::string&) {
         if (i.name == 'a') {
             // Here b had not been called yet, so its new place at the end counts and it is
             // visited after c.
             l.Remove(p['b']);
             l.Add(p['b']);
         }
     },
     "acb", "acb"},
    {"RemovingEverything", "abc",
     [](L& l, Pool& p, Item&, std::string&) {
         // The first call empties the list, its own item included, so the walk ends after a single
         // visit.
         for (char n : std::string("abc"))
             l.Remove(p[n]);
     },
     "a", ""},
    {"NestedWalkSeesTombstonesAndAdditions", "abc",
     [](L& l, Pool& p, Item& i, std::string& visits) {
         if (i.name != 'a')
             return;
         // The outer walk stands at a while b becomes a hole and d is appended. The inner walk
         // then yields acd, and the outer one resumes with c and d, giving a|acd|cd.
         l.Remove(p['b']);
         l.Add(p['d']);
         visits += '|';
         l.ForEach([&](Item& inner) {
             visits += inner.name;
             EXPECT_TRUE(l.IsWalking());
         });
         visits += '|';
         // Items() skips the holes even while a walk is still running.
         EXPECT_EQ(Names(l.Items()), "acd");
     },
     "a|acd|cd", "acd"},
    {"RemoveTheNext", "abcd",
     [](L& l, Pool& p, Item& i, std::string&) {
         if (i.name == 'b')
             l.Remove(p['c']);
     },
     "abd", "abd"},
    {"RemoveSelfAndTheNext", "abcd",
     [](L& l, Pool& p, Item& i, std::string&) {
         if (i.name == 'b') {
             // Both the current place and the one after it become holes, so the outer walk must
             // step over two in a row to reach d.
             l.Remove(&i);
             l.Remove(p['c']);
         }
     },
     "abd", "ad"},
    {"RemoveTheNextAndAddItAgain", "abcd",
     [](L& l, Pool& p, Item& i, std::string&) {
         if (i.name == 'b') {
             // c loses its place before d and gains one behind it, so the visits and the final
             // list both read abdc.
             l.Remove(p['c']);
             l.Add(p['c']);
         }
     },
     "abdc", "abdc"},
    {"AddedOnesAddingMoreAreWalkedToo", "a",
     [](L& l, Pool& p, Item& i, std::string&) {
         // Each visit appends the following letter until d, so the end of the list keeps moving
         // while the walk approaches it.
         if (i.name < 'd')
             l.Add(p[static_cast<char>(i.name + 1)]);
     },
     "abcd", "abcd"},
    {"NestedWalkRemovesTheOuterOnesCurrentAndNext", "abcd",
     [](L& l, Pool& p, Item& i, std::string& visits) {
         if (i.name != 'b' || l.Contains(p['e']))
             return;
         l.Add(p['e']);
         visits += '|';
         // The inner walk visits a, which removes b and c, and then goes on to d and e. The outer
         // walk was standing on b, and must carry on from that hole to d and e, hence ab|ade|de.
         l.ForEach([&](Item& inner) {
             visits += inner.name;
             if (inner.name == 'a') {
                 l.Remove(p['b']);
                 l.Remove(p['c']);
             }
         });
         visits += '|';
     },
     "ab|ade|de", "ade"},
    {"NestedWalkInsideANestedWalk", "abc",
     [](L& l, Pool& p, Item& i, std::string& visits) {
         if (i.name != 'c')
             return;
         // A std::function is used because the lambda has to call itself by name.
         std::function<void(int)> walk = [&](int depth) {
             visits += '|';
             l.ForEach([&](Item& inner) {
                 visits += inner.name;
                 // The depth 1 walk visits a and starts depth 2, which visits abc and removes a on
                 // reaching b. Depth 1 then continues with bc, so the hole left under it must
                 // survive until it has moved on.
                 if (depth < 2 && inner.name == 'a')
                     walk(depth + 1);
                 if (depth == 2 && inner.name == 'b')
                     l.Remove(p['a']);
             });
             visits += '|';
         };
         walk(1);
         // Both inner walks have ended, but the outer one is still inside its callback at c, so
         // the list has to count walks instead of keeping a single flag.
         EXPECT_TRUE(l.IsWalking());
     },
     "abc|a|abc|bc|", "bc"},
};

INSTANTIATE_TEST_SUITE_P(Cases, StableListWalk, ::testing::ValuesIn(walkCases),
                         [](const ::testing::TestParamInfo<WalkCase>& param) {
                             // The case name becomes part of the test name, so it must be unique
                             // and made of letters, digits or underscores.
                             return std::string(param.param.name);
                         });

TEST(StableListTest, RemovingAnUnlistedItemDoesNothingAndNullIsNeverListed) {
    Pool pool;
    TestList list;
    list.Add(pool['a']);
    list.Add(nullptr);
    EXPECT_FALSE(list.Remove(pool['b']));
    EXPECT_FALSE(list.Remove(nullptr));
    EXPECT_TRUE(list.Remove(pool['a']));
    EXPECT_TRUE(list.Empty());
}

// A member that keeps its owner listed while enabled; copies start unlisted; the destructor leaves.
TEST(StableListTest, MembershipLeavesOnDestructionAndIsNotCopied) {
    StableList<Item> list;
    Item a{'a'};
    Item b{'b'};
    {
        ListMembership<Item> membership;
        membership.Join(list, a);
        // Joining the same list twice must not add a second entry.
        membership.Join(list, a);
        EXPECT_EQ(list.Size(), 1u);
        ListMembership<Item> copy(membership);
        EXPECT_FALSE(copy.IsListed());
        copy.Join(list, b);
        // The copy holds its own slot, so ending the original membership leaves b listed.
        membership.Leave();
        EXPECT_EQ(Names(list.Items()), "b");
        // Joined again so that both memberships are live at the closing brace and their
        // destructors have something to undo.
        membership.Join(list, a);
    }
    EXPECT_TRUE(list.Empty());
    // A list that ends before its members unlists them; leaving afterwards touches nothing.
    ListMembership<Item> late;
    {
        StableList<Item> shortLived;
        late.Join(shortLived, a);
        EXPECT_TRUE(late.IsListed());
    }
    EXPECT_FALSE(late.IsListed());
    // The list is already gone, so this may rely only on the state kept in the membership itself.
    late.Leave();
}

// Payloads follow their items through tombstones and compaction; Insert places among live items.
TEST(StableListTest, PayloadsStayParallelAndInsertCountsLiveItems) {
    Pool pool;
    StableList<Item, int> list;
    // The payloads are 0 to 3 for a to d, so each value tells which item it belongs to.
    for (char name : std::string("abcd")) {
        list.Add(*pool[name], pool[name]->slot, name - 'a');
    }
    list.Remove(pool['a']->slot);
    list.Remove(pool['c']->slot);
    EXPECT_EQ(list.PayloadOf<0>(pool['d']->slot), 3);
    // Position 1 is counted among the live items b and d, not among the holes left by a and c, so
    // e lands between them.
    list.Insert(1, *pool['e'], pool['e']->slot, 4);
    EXPECT_EQ(Names(list.Items()), "bed");
    // The extent must equal the live count before the payloads can be compared entry by entry with
    // 1, 4, 3.
    ASSERT_EQ(list.Extent(), 3u);
    EXPECT_EQ(list.Payloads<0>(), (std::vector<int>{1, 4, 3}));
    list.Validate();
}

// Removal outside walks is amortised O(1): tearing down a long list front to back stays linear,
// and a list with back-indices keeps every one right through the compactions.
TEST(StableListTest, RemovingEveryItemFrontToBackKeepsIndicesRight) {
    // The vector gets its full size up front and never grows, so the addresses of the listed items
    // and their slots stay valid.
    std::vector<Item> items(1000, Item('x'));
    StableList<Item> list;
    for (Item& item : items) {
        list.Add(item, item.slot);
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        ASSERT_TRUE(list.Remove(items[i].slot));
        // Validating after each removal would make the test quadratic. Steps 0, 97, up to 970 give
        // eleven checks, and the last item is still listed at each of them.
        if (i % 97 == 0) {
            list.Validate();
            ASSERT_TRUE(list.Contains(items.back().slot));
        }
    }
    EXPECT_TRUE(list.Empty());
    EXPECT_EQ(list.Extent(), 0u);
}

}  // namespace
}  // namespace engine
