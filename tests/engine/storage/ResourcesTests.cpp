/*
 * Tests how content files become typed objects. A load finds a file under the resources root,
 * ReadFields pulls each value from a ContentReader by key, OnAfterLoad hooks run from the inside
 * out, and the finished object is cached until it is unloaded. Asynchronous requests wait in a
 * queue until Resources::Update. Resources, SettingsRegistry, ApplicationPaths and gHookLog are
 * shared by the whole process, so the fixture redirects and clears them around each test. The last
 * test covers the folders that ApplicationPaths derives from the environment.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/storage/ApplicationPaths.h"
#include "engine/storage/ContentException.h"
#include "engine/storage/Directory.h"
#include "engine/storage/File.h"
#include "engine/storage/Path.h"
#include "engine/storage/Resources.h"
#include "engine/storage/SettingsRegistry.h"
#include "engine/storage/TextAsset.h"
#include "tests/support/ExpectThrow.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

using TobbleTestSupport::TempFolder;

// Content stores the number, not the name: "mode": 2 loads as Loud. Renumbering would change what
// existing files mean.
enum class Mode { Off = 0, Normal = 1, Loud = 2 };

// Stores its entries as a list and builds the lookup after loading, like the game's dictionaries.
struct PairList : ISerializationHooks {
    struct Item {
        std::string key;
        int value = 0;
        void ReadFields(ContentReader& reader) {
            reader.Field("key", key);
            reader.Field("value", value);
        }
    };
    std::vector<Item> list;
    std::map<std::string, int> lookup;
    // Not owned, and null for a PairList used alone, in which case the hook logs nothing.
    std::vector<std::string>* hookLog = nullptr;

    void ReadFields(ContentReader& reader) { reader.Field("list", list); }
    void OnBeforeStore() override {}
    // Runs once list has been filled. Clearing first means a second call rebuilds the lookup
    // instead of mixing in old entries.
    void OnAfterLoad() override {
        lookup.clear();
        for (const Item& item : list) {
            // try_emplace leaves an existing key alone, so the first of two duplicates wins: a=1
            // followed by a=3 keeps 1.
            lookup.try_emplace(item.key, item.value);
        }
        if (hookLog != nullptr) {
            hookLog->push_back("pairs");
        }
    }
};

// Never registered with SettingsRegistry or given a loader here, so it also serves as the unknown
// type in the tests that expect InvalidOperationException.
struct Weapon {
    std::string id;
    float damage = 1.0f;
    void ReadFields(ContentReader& reader) {
        reader.Field("id", id);
        reader.Field("damage", damage);
    }
};

// Global because the loader creates the settings objects itself, leaving a test no chance to hand
// one a log of its own.
std::vector<std::string> gHookLog;

// The initialisers are the defaults: a key absent from the JSON leaves its field as it is here.
// They differ from zero or empty where a test has to tell "kept" from "cleared".
struct GameSettings : ISerializationHooks {
    int count = 3;
    float speed = 2.5f;
    bool enabled = false;
    std::string title = "default";
    Mode mode = Mode::Normal;
    Vector2 offset{1.0f, 2.0f};
    Color tint = Color::White();
    std::vector<Weapon> weapons;
    std::map<std::string, int> limits;
    PairList pairs;

    // Set in the constructor so that each instance the loader creates logs its inner hook too.
    GameSettings() { pairs.hookLog = &gHookLog; }
    void ReadFields(ContentReader& reader) {
        reader.Field("count", count);
        reader.Field("speed", speed);
        reader.Field("enabled", enabled);
        reader.Field("title", title);
        reader.Field("mode", mode);
        reader.Field("offset", offset);
        reader.Field("tint", tint);
        reader.Field("weapons", weapons);
        reader.Field("limits", limits);
        reader.Field("pairs", pairs);
    }
    void OnBeforeStore() override {}
    void OnAfterLoad() override { gHookLog.push_back("settings"); }
};

// Has no data, since the test that uses it compares object identity and counts how often it is
// built.
struct Template {};

struct BrokenSettings {
    int value = 0;
    void ReadFields(ContentReader& reader) { reader.Field("value", value); }
};

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The root is redirected before the cache is emptied, so nothing loaded from another
        // folder can answer for a file in this one.
        ApplicationPaths::SetResourcesPath(folder.Path());
        Resources::UnloadAll();
        // Runs before each test of the fixture, so registering the same type under the same name
        // again has to be accepted.
        SettingsRegistry::Register<GameSettings>("GameSettings");
        gHookLog.clear();
    }
    void TearDown() override {
        Resources::UnloadAll();
        ApplicationPaths::ResetToDefaults();
    }
    // Creates missing parent folders, as "Texts/notes.txt" needs. It does not touch the cache, so
    // a test that rewrites a loaded file must unload before it sees the new text.
    void Write(const std::string& relative, const std::string& text) {
        const std::string path = folder / relative;
        Directory::CreateDirectory(Path::GetDirectoryName(path));
        File::WriteAllText(path, text);
    }

    TempFolder folder;
};

TEST_F(ResourcesTest, AMissingSettingsAssetIsNullAndTheDefaultInstanceHasFieldDefaults) {
    // A missing file is a normal outcome and gives null, not an exception; a caller that wants
    // defaults asks CreateDefault for them.
    EXPECT_EQ(SettingsRegistry::Load<GameSettings>(), nullptr);
    EXPECT_EQ(SettingsRegistry::NameOf<GameSettings>(), "GameSettings");
    auto fallback = SettingsRegistry::CreateDefault<GameSettings>();
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->count, 3);
    EXPECT_EQ(fallback->title, "default");
    EXPECT_THROW(SettingsRegistry::NameOf<Weapon>(), InvalidOperationException);
}

TEST_F(ResourcesTest, SettingsLoadByTypeNameWithDefaultsForAbsentKeysAndHooksInnerFirst) {
    // The gaps are deliberate: no title, no y in offset, no damage for the second weapon, and the
    // key "a" twice in the pairs list.
    Write("GameSettings.json", R"({
        "count": 7, "speed": 4, "enabled": true, "mode": 2,
        "offset": {"x": 5.5}, "tint": {"r": 0.5, "g": 0.25, "b": 0, "a": 1},
        "weapons": [{"id": "axe", "damage": 12.5}, {"id": "bat"}],
        "limits": {"coins": 10, "gems": 2},
        "pairs": {"list": [{"key": "a", "value": 1}, {"key": "b", "value": 2}, {"key": "a", "value": 3}]}
    })");
    auto settings = SettingsRegistry::Load<GameSettings>();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->count, 7);
    EXPECT_EQ(settings->speed, 4.0f);  // an integer is a fine float
    EXPECT_TRUE(settings->enabled);
    EXPECT_EQ(settings->title, "default");  // absent: keeps the field's default
    EXPECT_EQ(settings->mode, Mode::Loud);
    EXPECT_EQ(settings->offset.x, 5.5f);
    // A partial object is merged into the field's present value, so y keeps the 2.0 from
    // GameSettings rather than becoming zero.
    EXPECT_EQ(settings->offset.y, 2.0f);
    EXPECT_EQ(settings->tint.g, 0.25f);
    ASSERT_EQ(settings->weapons.size(), 2u);
    EXPECT_EQ(settings->weapons[0].damage, 12.5f);
    EXPECT_EQ(settings->weapons[1].damage, 1.0f);
    EXPECT_EQ(settings->limits, (std::map<std::string, int>{{"coins", 10}, {"gems", 2}}));
    EXPECT_EQ(settings->pairs.lookup, (std::map<std::string, int>{{"a", 1}, {"b", 2}}));
    // The nested hook runs first, so an outer OnAfterLoad can already use the lookup built by
    // pairs.
    EXPECT_EQ(gHookLog, (std::vector<std::string>{"pairs", "settings"}));

    // Loaded once: the same object until it is unloaded.
    EXPECT_EQ(SettingsRegistry::Load<GameSettings>(), settings);
    EXPECT_TRUE(Resources::UnloadAsset(settings));
    // The test still holds the old object, so its address cannot be reused and a different pointer
    // does mean a fresh load.
    EXPECT_NE(SettingsRegistry::Load<GameSettings>(), settings);
}

TEST_F(ResourcesTest, MalformedContentNamesTheFileAndTheKey) {
    struct Case {
        const char* text;
        // The path to the value at fault, with dots between members and indexes counted from zero:
        // weapons[1].damage is the second weapon's damage. It is empty when the top-level value
        // itself is wrong.
        const char* key;
        const char* problem;
    };
    // Values are not coerced: 2.5 is not cut to 2, 1 is not true, and 3000000000 is refused
    // because an int ends at 2147483647. For a syntax error the key is the last one reached, so a
    // comma missing after "bat" is reported at weapons[1].id.
    const Case cases[] = {
        {R"({"count": "seven"})", "count", "expected an integer, found a string"},
        {R"({"count": 2.5})", "count", "expected an integer"},
        {R"({"count": 3000000000})", "count", "out of range"},
        {R"({"enabled": 1})", "enabled", "expected true or false"},
        {R"({"weapons": [{"id": "axe"}, {"id": "bat", "damage": "high"}]})", "weapons[1].damage",
         "expected a number"},
        {R"({"weapons": {"id": "axe"}})", "weapons", "expected an array"},
        {R"({"pairs": {"list": [{"key": 5}]}})", "pairs.list[0].key", "expected a string"},
        {R"([1, 2])", "", "expected an object"},
        {R"({"limits": {"coins": 1,, }})", "limits.coins", "syntax error"},
        {R"({"weapons": [{"id": "axe"}, {"id": "bat" "damage": 1}]})", "weapons[1].id", "syntax error"},
    };
    const std::string file = folder / "GameSettings.json";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Each round rewrites the same file, so the cache is emptied to make sure the new text is
        // the one parsed.
        Resources::UnloadAll();
        Write("GameSettings.json", c.text);
        // When nothing is thrown, Caught yields an empty result and the body is skipped, which
        // keeps error from being used without a value.
        if (const auto error = TobbleTestSupport::Caught<ContentException>(
                [&] { SettingsRegistry::Load<GameSettings>(); }, ::testing::Message() << "no error")) {
            EXPECT_EQ(error->File(), file);
            EXPECT_EQ(error->Key(), c.key);
            const std::string message = error->Message();
            EXPECT_NE(message.find(file), std::string::npos) << message;
            EXPECT_NE(message.find(c.problem), std::string::npos) << message;
        }
    }
}

TEST_F(ResourcesTest, KeysThatNoFieldReadsAreReported) {
    // "Count" differs from "count" in case alone, so matching is case-sensitive. "dmg" shows that
    // unread keys are also found inside array elements, with their full path.
    Write("GameSettings.json", R"({"count": 1, "Count": 2, "weapons": [{"id": "a", "dmg": 3}]})");
    ScopedLogCapture log;
    auto settings = SettingsRegistry::Load<GameSettings>();
    // Unread keys cause warnings but do not fail the load.
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "\"Count\""));
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "\"weapons[0].dmg\""));
    // Exactly two messages: neither the keys that were read nor the many fields absent from this
    // file are reported.
    EXPECT_EQ(log->Count(), 2u);
}

TEST_F(ResourcesTest, TextAssetsFindTheirExtensionAndNothingOutsideTheRootIsReachable) {
    // The text starts with the three bytes of a UTF-8 byte order mark. Text() must come back
    // without them, beginning at the brace.
    Write("jenkins_build_info.json", "\xEF\xBB\xBF{\"BuildNumber\": \"12\"}");
    Write("Texts/notes.txt", "hello");
    // Names are given without an extension; this one resolves to a .json file and the notes below
    // to a .txt file.
    auto info = Resources::Load<TextAsset>("jenkins_build_info");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->Name(), "jenkins_build_info");
    EXPECT_EQ(info->Text(), "{\"BuildNumber\": \"12\"}");
    auto notes = Resources::Load<TextAsset>("Texts/notes");
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(notes->Text(), "hello");
    EXPECT_EQ(Resources::Load<TextAsset>("ab_manifest_test"), nullptr);

    // The file really exists one level above the root, so a null result means the path was refused
    // and not that nothing was there.
    File::WriteAllText(folder / "../outside.txt", "secret");
    EXPECT_EQ(Resources::Load<TextAsset>("../outside"), nullptr);
    // An absolute path is refused as well, even though it leads to an asset inside the root.
    EXPECT_EQ(Resources::Load<TextAsset>(folder / "Texts/notes"), nullptr);
    // It lies outside the temporary folder, so it is removed by hand.
    File::Delete(folder / "../outside.txt");

    // A type without a loader is a programming error and throws, unlike a missing file, which
    // gives null.
    EXPECT_THROW(Resources::Load<Weapon>("Texts/notes"), InvalidOperationException);
}

TEST_F(ResourcesTest, AssetsOfANonReleasableTypeStayLoaded) {
    int builds = 0;
    Resources::RegisterLoader<Template>(
        [&builds](const std::string& path) {
            // The comma expression counts the build and then creates the object. Other paths give
            // a null pointer, which Load passes on as "not found".
            return path == "Prefabs/Coin" ? (++builds, std::make_shared<Template>()) : nullptr;
        },
        false);
    auto coin = Resources::Load<Template>("Prefabs/Coin");
    ASSERT_NE(coin, nullptr);
    // The loader was registered with false, so unloading is declined and the next Load returns the
    // same object without another build.
    EXPECT_FALSE(Resources::UnloadAsset(coin));
    EXPECT_EQ(Resources::Load<Template>("Prefabs/Coin"), coin);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(Resources::Load<Template>("Prefabs/None"), nullptr);
    // An object that Resources never handed out is answered with false, not an exception.
    EXPECT_FALSE(Resources::UnloadAsset(std::make_shared<int>(1)));
}

TEST_F(ResourcesTest, AsyncLoadsCompleteAtTheNextUpdate) {
    Write("GameSettings.json", R"({"count": 9})");
    // Cut off after the opening brace, so the file is found but cannot be parsed.
    Write("Broken.json", "{");
    SettingsRegistry::Register<BrokenSettings>("Broken");

    auto settings = Resources::LoadAsync<GameSettings>("GameSettings");
    auto missing = Resources::LoadAsync<TextAsset>("nothing/here");
    auto broken = Resources::LoadAsync<BrokenSettings>("Broken");
    std::shared_ptr<ResourceRequest<GameSettings>> chained;
    int completions = 0;
    // Asks for another load while Update is still completing this one, to see which update the new
    // request belongs to.
    settings->Completed.Add([&] {
        ++completions;
        chained = Resources::LoadAsync<GameSettings>("GameSettings");
    });
    EXPECT_FALSE(settings->IsDone());
    EXPECT_EQ(settings->Progress(), 0.0f);
    EXPECT_EQ(Resources::PendingCount(), 3u);

    // Installed before Update, because that is when the broken file is parsed and its error
    // logged.
    ScopedLogCapture log;
    Resources::Update();
    EXPECT_TRUE(settings->IsDone());
    EXPECT_EQ(settings->Progress(), 1.0f);
    ASSERT_NE(settings->Asset(), nullptr);
    EXPECT_EQ(settings->Asset()->count, 9);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(missing->IsDone());
    EXPECT_EQ(missing->Asset(), nullptr);
    // A failed load still completes, with a null asset and a logged exception. Nothing is thrown
    // out of Update, so one bad file does not hold up the other requests.
    EXPECT_TRUE(broken->IsDone());
    EXPECT_EQ(broken->Asset(), nullptr);
    EXPECT_TRUE(log->Contains(LogLevel::Exception, "Broken.json"));

    // Requested from a completion handler: done one update later, with the same cached object.
    ASSERT_NE(chained, nullptr);
    // A request made during an update waits for the next one, so a handler that keeps asking for
    // more cannot trap a single Update call in an endless loop.
    EXPECT_FALSE(chained->IsDone());
    Resources::Update();
    EXPECT_TRUE(chained->IsDone());
    EXPECT_EQ(chained->Asset(), settings->Asset());
    // The second Update does not raise the first request's Completed event again.
    EXPECT_EQ(completions, 1);
}

// Sets an environment variable for the life of the object and restores the old value after.
class ScopedEnvironment {
public:
    // Keeps the name pointer without copying the text, so the name must outlive the object; string
    // literals do.
    ScopedEnvironment(const char* name, const std::string& value) : _name(name) {
        if (const char* old = std::getenv(name)) {
            // Copied before setenv runs, because the pointer from getenv may no longer be valid
            // once the variable changes.
            _old = old;
        }
        ::setenv(name, value.c_str(), 1);
    }
    // A variable that was not set before is removed again rather than left empty, since programs
    // can tell the two apart.
    ~ScopedEnvironment() {
        if (_old) {
            ::setenv(_name, _old->c_str(), 1);
        } else {
            ::unsetenv(_name);
        }
    }

private:
    const char* _name;
    std::optional<std::string> _old;
};

TEST(ApplicationPaths, DefaultsFollowTheUserDataFoldersAndCanBeRedirected) {
    // Declared first and so destroyed last: the environment is restored before the folder it
    // points into goes away.
    TempFolder folder;
    ScopedEnvironment home("HOME", folder / "home");
    ScopedEnvironment data("XDG_DATA_HOME", folder / "xdg-data");
    // A relative cache folder is not accepted, so the cache path below falls back to .cache under
    // HOME.
    ScopedEnvironment cache("XDG_CACHE_HOME", "relative/is/ignored");
    // Called after the variables are set, so paths kept from earlier use are dropped and worked
    // out again from the new values.
    ApplicationPaths::ResetToDefaults();
    EXPECT_EQ(ApplicationPaths::PersistentDataPath(), folder / "xdg-data/Tobble");
    EXPECT_TRUE(Directory::Exists(folder / "xdg-data/Tobble"));  // made on first use
    EXPECT_EQ(ApplicationPaths::TemporaryCachePath(), folder / "home/.cache/Tobble");
    EXPECT_EQ(ApplicationPaths::ProjectPath(), folder / "home/.cache/Tobble/Project");
    EXPECT_EQ(ApplicationPaths::ResourcesPath(), ApplicationPaths::DataPath() + "/Resources");
    EXPECT_EQ(ApplicationPaths::StreamingAssetsPath(), ApplicationPaths::DataPath() + "/StreamingAssets");
    // Needs the real content folder to be present, as the data path has not been redirected at
    // this point.
    EXPECT_TRUE(File::Exists(Path::Combine(ApplicationPaths::StreamingAssetsPath(), "guids")));

    ApplicationPaths::SetPersistentDataPath(folder / "persistent");
    EXPECT_EQ(ApplicationPaths::PersistentDataPath(), folder / "persistent");
    EXPECT_TRUE(Directory::Exists(folder / "persistent"));
    ApplicationPaths::SetDataPath(folder / "content");
    // The resources path follows a redirected data path as long as it has no override of its own.
    EXPECT_EQ(ApplicationPaths::ResourcesPath(), folder / "content/Resources");
    ApplicationPaths::ResetToDefaults();
}

}  // namespace
}  // namespace engine
