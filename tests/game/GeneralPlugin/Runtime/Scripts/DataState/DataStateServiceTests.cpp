/*
 * Tests the state service as a tree of values in memory, addressed by dotted paths and backed by
 * the engine's preferences. The tests work on one side and look at the other: Set and Remove go
 * through the service, while StoredInt and StoredText read the store directly. TryGet answers from
 * the tree alone, whereas Get also loads from the store, and much of what is checked here rests on
 * that difference.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/DateTime.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "game/GeneralPlugin/Runtime/Scripts/DataState/DataStateService.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ServiceContainer.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/GeneralPlugin/Runtime/Scripts/Storage/CustomPreferences.h"
#include "game/Scripts/Basement/State/GameState.h"
#include "tests/game/GeneralPlugin/Runtime/Scripts/Storage/PreferencesTestSupport.h"

namespace Modules::General::test {
namespace {

class DataStateServiceTest : public PreferencesFileTest {
protected:
    DataStateServiceTest() { Basement::GameState::Forget(); }
    ~DataStateServiceTest() override { Basement::GameState::Forget(); }
    // The calls a listener saw, as "tag:old->new".
    DataState::UpdateCallback Record(const std::string& tag) {
        // The tag is copied because the callback outlives the argument; the calls go to the
        // fixture, which outlives the service in each test. Both values are cast to int, so a
        // listener made here only suits int paths, as another type would throw.
        return [this, tag](const std::any& oldValue, const std::any& newValue) {
            calls.push_back(tag + ":" + std::to_string(std::any_cast<int>(oldValue)) + "->" +
                            std::to_string(std::any_cast<int>(newValue)));
        };
    }
    std::vector<std::string> calls;
};

TEST_F(DataStateServiceTest, PathsValuesListenersAndTheStore) {
    DataStateService service;
    // Values and child nodes share names; the store key is the whole path.
    service.Set("a", 3);
    // Path "a" now holds a value and a child at the same time; neither Set may overwrite the
    // other.
    service.Set("a.b", 4);
    EXPECT_EQ(service.Get<int>("a"), 3);
    EXPECT_EQ(service.Get<int>("a.b"), 4);
    EXPECT_EQ(StoredInt("a.b"), 4);
    service.Set("app..new", 1);
    EXPECT_EQ(StoredInt("app..new"), 1);
    // The doubled dot is kept in the path and not collapsed, so "app.new" is a different, unset
    // path.
    int out = 0;
    EXPECT_FALSE(service.TryGet("app.new", out));

    // Removing a value takes the same-named subtree; the store keeps the child's key. The removal
    // is not saved.
    engine::Preferences::Save();
    // The Save just before cleared the unsaved mark, so the mark found afterwards can only come
    // from this removal.
    service.Remove("a");
    EXPECT_TRUE(engine::Preferences::Store().HasUnsavedChanges());
    EXPECT_FALSE(service.TryGet("a", out));
    EXPECT_FALSE(service.TryGet("a.b", out));
    EXPECT_EQ(StoredInt("a.b"), 4);
    EXPECT_EQ(StoredInt("a"), std::nullopt);

    // A path with only a child node: the tree keeps it, the store key goes.
    service.Set("p.q", 8);
    // Written past the service, so the tree has no value at "p", only the node leading to "p.q".
    engine::Preferences::SetInt("p", 1);
    service.Remove("p");
    EXPECT_TRUE(service.TryGet("p.q", out));
    EXPECT_EQ(StoredInt("p"), std::nullopt);

    // Listeners: exact path only, every Set, in order of addition; the earliest match is removed.
    service.AddListener("n", Record("first"));
    service.AddListener("n", Record("second"));
    service.AddListener("", Record("parent"));
    service.AddListener("n.m", Record("child"));
    service.Set("n", 1);
    service.Set("n", 1);
    // Without a callback to name, the removal takes the earliest listener on the path, "first", so
    // the last Set reaches only "second".
    service.RemoveListener("n");
    service.Set("n", 2, false);
    // The first old value is 0, the int default, as nothing was set before. Setting 1 again still
    // notifies both. The listeners on the empty path and on "n.m" hear nothing.
    EXPECT_EQ(calls, (std::vector<std::string>{"first:0->1", "second:0->1", "first:1->1", "second:1->1",
                                               "second:1->2"}));
    // The false in the last Set kept it out of the store: the listener saw 2, but the stored
    // number is still 1.
    EXPECT_EQ(StoredInt("n"), 1);

    // A bool reads through CustomPreferences, a date-time too.
    service.Set("flag", true);
    EXPECT_TRUE(CustomPreferences::GetBool("flag"));
    const engine::DateTime when(2026, 12, 26, engine::DateTimeKind::Utc);
    service.Set("when", when);
    EXPECT_EQ(CustomPreferences::GetDateTime("when"), when);
}

TEST_F(DataStateServiceTest, FirstGetReadsTheStoreOnceAndDefaultsAreNotWritten) {
    engine::Preferences::SetInt("count", 7);
    engine::Preferences::Save();
    // Reopening after the save makes the service start from what was really written out, not from
    // values left in memory.
    Reopen();
    DataStateService service;
    service.AddListener("count", Record("count"));
    int out = 0;
    // The key is in the store but not yet in the tree, and TryGet does not load it. The Get that
    // follows does, and reports the load to the listener as 0->7.
    EXPECT_FALSE(service.TryGet("count", out));
    EXPECT_EQ(service.Get<int>("count"), 7);
    EXPECT_EQ(calls, std::vector<std::string>{"count:0->7"});
    EXPECT_TRUE(service.TryGet("count", out));
    // Changed behind the service's back. The tree already holds 7, so Get neither reads the store
    // again nor calls the listener.
    engine::Preferences::SetInt("count", 9);
    EXPECT_EQ(service.Get<int>("count"), 7);
    EXPECT_EQ(calls.size(), 1u);

    EXPECT_EQ(service.Get<int>("fresh", 5), 5);
    EXPECT_EQ(StoredInt("fresh"), std::nullopt);
    // The default was remembered in the tree although it was not stored, so TryGet now finds it.
    EXPECT_TRUE(service.TryGet("fresh", out));

    // Doubles and objects are plain JSON.
    service.Set("ratio", 0.5);
    EXPECT_EQ(StoredText("ratio"), "0.5");
    service.Set("offer", Offer{"pack", 2, {}, {}});
    // A second service starts with an empty tree, so the offer has to be rebuilt from its stored
    // text.
    DataStateService later;
    EXPECT_EQ(later.Get<Offer>("offer").price, 2);
}

TEST_F(DataStateServiceTest, TypeMismatchesFailBeforeTheStoreIsWrittenAndDamagedTextsReadAsMissing) {
    DataStateService service;
    service.Set("k", 1);
    // The first Set fixed the type of "k" as int. The exception has to come before the write,
    // which is why the store still holds 1.
    EXPECT_THROW(service.Set<std::string>("k", "text"), engine::InvalidCastException);
    EXPECT_EQ(StoredInt("k"), 1);
    // Even a number is not converted: an int value read as float is a mismatch.
    EXPECT_THROW(service.Get<float>("k"), engine::InvalidCastException);

    engine::Preferences::SetString("manifest", "{broken");
    engine::Preferences::SetString("date", "soon");
    engine::ScopedLogCapture log;
    // Text that cannot be read counts as missing, so the caller's default is used; the date below
    // has no default given and comes back with zero ticks. The damaged text itself stays in the
    // store.
    EXPECT_EQ(service.Get<Offer>("manifest", Offer{"default", 0, {}, {}}).id, "default");
    EXPECT_EQ(service.Get<engine::DateTime>("date").Ticks(), 0);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "\"manifest\""));
    EXPECT_EQ(StoredText("manifest"), "{broken");
}

TEST_F(DataStateServiceTest, InstanceFindsRegistersOrKeepsOne) {
    auto made = DataStateService::Instance();
    EXPECT_EQ(Services::GetService<IDataStateService>(), made);
    EXPECT_EQ(DataStateService::Instance(), made);

    // Both the held instance and the service registry have to be cleared, or Instance could still
    // hand out the first service instead of the queued one.
    DataStateService::ResetInstance();
    Services::Reset();
    auto queued = std::make_shared<DataStateService>();
    bool completed = false;
    Ioc::ServiceContainer container;
    queued->InitializeService(container, [&] { completed = true; }, {});
    EXPECT_TRUE(completed);
    // Initialising the queued service is enough to make it the shared instance; no second one is
    // created.
    EXPECT_EQ(DataStateService::Instance(), queued);
    EXPECT_EQ(DataStateService::InitQueueService().Order(), -667);
}

}  // namespace
}  // namespace Modules::General::test
