#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/StableList.h"

namespace engine {
namespace {

struct Item {
    char name;
};

// Items a..f, so a case names them by letter.
struct Pool {
    Item items[6] = {{'a'}, {'b'}, {'c'}, {'d'}, {'e'}, {'f'}};
    Item* operator[](char name) { return &items[name - 'a']; }
};

std::string Names(const std::vector<Item*>& items) {
    std::string out;
    for (const Item* item : items) {
        out += item->name;
    }
    return out;
}

struct WalkCase {
    const char* name;
    std::string listed;
    // Called with each visited item; may change the list (or walk it again).
    std::function<void(StableList<Item>&, Pool&, Item&, std::string& visits)> onVisit;
    std::string visits;  // the order the outer walk (and any inner one, marked by '|') called items
    std::string after;   // the list once the walk ended
};

class StableListWalk : public ::testing::TestWithParam<WalkCase> {};

TEST_P(StableListWalk, VisitsAndEndsAsTheInvariantsSay) {
    const WalkCase& c = GetParam();
    Pool pool;
    StableList<Item> list;
    for (char name : c.listed) {
        list.Add(pool[name]);
    }
    std::string visits;
    list.ForEach([&](Item& item) {
        visits += item.name;
        if (c.onVisit) {
            c.onVisit(list, pool, item, visits);
        }
    });
    EXPECT_EQ(visits, c.visits);
    EXPECT_FALSE(list.IsWalking());
    EXPECT_EQ(Names(list.Items()), c.after);
    EXPECT_EQ(list.Size(), c.after.size());
}

using L = StableList<Item>;
const WalkCase walkCases[] = {
    {"PlainWalkInOrder", "abc", nullptr, "abc", "abc"},
    {"AddDuringWalkIsVisitedAtTheEnd", "abc",
     [](L& l, Pool& p, Item& i, std::string&) {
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
             l.Remove(&i);
             l.Add(&i);
         }
     },
     "abc", "bca"},
    {"RemovedBeforeItsCallAndAddedAgainIsCalledAtTheEnd", "abc",
     [](L& l, Pool& p, Item& i, std::string&) {
         if (i.name == 'a') {
             l.Remove(p['b']);
             l.Add(p['b']);
         }
     },
     "acb", "acb"},
    {"RemovingEverything", "abc",
     [](L& l, Pool& p, Item&, std::string&) {
         for (char n : std::string("abc"))
             l.Remove(p[n]);
     },
     "a", ""},
    {"NestedWalkSeesTombstonesAndAdditions", "abc",
     [](L& l, Pool& p, Item& i, std::string& visits) {
         if (i.name != 'a')
             return;
         l.Remove(p['b']);
         l.Add(p['d']);
         visits += '|';
         l.ForEach([&](Item& inner) {
             visits += inner.name;
             EXPECT_TRUE(l.IsWalking());
         });
         visits += '|';
         EXPECT_EQ(Names(l.Items()), "acd");
     },
     "a|acd|cd", "acd"},
};

INSTANTIATE_TEST_SUITE_P(Cases, StableListWalk, ::testing::ValuesIn(walkCases),
                         [](const ::testing::TestParamInfo<WalkCase>& param) {
                             return std::string(param.param.name);
                         });

TEST(StableListTest, RemovingAnUnlistedItemDoesNothingAndNullIsNeverListed) {
    Pool pool;
    StableList<Item> list;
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
        membership.Join(list, a);
        EXPECT_EQ(list.Size(), 1u);
        ListMembership<Item> copy(membership);
        EXPECT_FALSE(copy.IsListed());
        copy.Join(list, b);
        membership.Leave();
        EXPECT_EQ(Names(list.Items()), "b");
        membership.Join(list, a);
    }
    EXPECT_TRUE(list.Empty());
}

}  // namespace
}  // namespace engine
