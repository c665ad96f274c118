/*
 * Checks how JSON text becomes typed records, and that bad content fails with an error naming its
 * file and key. Text is parsed into a JSON tree, a reader walks it, and each record's ReadFields
 * asks for its fields by key, leaving absent ones at their defaults. Polymorphic pointers are
 * resolved through type names registered beforehand, so tests that use "$type" register first. The
 * later tests add assets loaded from a temporary folder and a large run of damaged inputs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/math/Vector2.h"
#include "engine/storage/ApplicationPaths.h"
#include "engine/storage/AssetRef.h"
#include "engine/storage/ContentException.h"
#include "engine/storage/ContentReader.h"
#include "engine/storage/ContentTypes.h"
#include "engine/storage/Directory.h"
#include "engine/storage/File.h"
#include "engine/storage/Path.h"
#include "engine/storage/Resources.h"
#include "tests/support/ExpectThrow.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

using TobbleTestSupport::TempFolder;

// A small family of records: an abstract base, a concrete base and their derived types.
struct DurabilityConfig {
    virtual ~DurabilityConfig() = default;
    // Makes this record abstract, so content has to name a derived type with "$type" before one
    // can be created.
    virtual int Kind() const = 0;
    float wear = 1.0f;
    // Not virtual: a derived record hides it and calls it explicitly, so the base's fields are
    // read only because of that call.
    void ReadFields(ContentReader& reader) { reader.Field("wear", wear); }
};
struct FirearmDurability : DurabilityConfig {
    int shots = 10;
    int Kind() const override { return 1; }
    void ReadFields(ContentReader& reader) {
        DurabilityConfig::ReadFields(reader);
        reader.Field("shots", shots);
    }
};
struct MeleeDurability : DurabilityConfig {
    int hits = 3;
    int Kind() const override { return 2; }
    void ReadFields(ContentReader& reader) {
        DurabilityConfig::ReadFields(reader);
        reader.Field("hits", hits);
    }
};
struct DamageConfig {
    // Gives the type a virtual table, which the dynamic_cast checks need, while leaving it
    // concrete so that it can be read without "$type".
    virtual ~DamageConfig() = default;
    float damage = 5.0f;
    void ReadFields(ContentReader& reader) { reader.Field("damage", damage); }
};
struct CriticalDamage : DamageConfig {
    float multiplier = 2.0f;
    void ReadFields(ContentReader& reader) {
        DamageConfig::ReadFields(reader);
        reader.Field("multiplier", multiplier);
    }
};

enum class Slot { Hand = 0, Back = 1 };

// Covers the different kinds of field a record can have. Several defaults are deliberately not
// zero, such as price 100 and offset (1, 2), so a kept default can be told from a value that was
// cleared.
struct Weapon {
    std::string id = "none";
    int price = 100;
    Slot slot = Slot::Hand;
    Vector2 offset{1.0f, 2.0f};
    std::shared_ptr<DurabilityConfig> durability;
    std::unique_ptr<DamageConfig> damage;
    std::vector<std::shared_ptr<DurabilityConfig>> extras;
    std::optional<int> limit;
    AssetRef<DamageConfig> sharedDamage;
    Json extra;
    void ReadFields(ContentReader& reader) {
        reader.Field("id", id);
        reader.Field("price", price);
        reader.Field("slot", slot);
        reader.Field("offset", offset);
        reader.Field("durability", durability);
        reader.Field("damage", damage);
        reader.Field("extras", extras);
        reader.Field("limit", limit);
        reader.Field("sharedDamage", sharedDamage);
        reader.Field("extra", extra);
    }
};

// Nests without bound, as records holding records of their own kind will.
struct Node {
    // An absent key leaves this null, so an empty object ends the chain.
    std::unique_ptr<Node> child;
    void ReadFields(ContentReader& reader) { reader.Field("child", child); }
};

// Several tests call this in one process, so registering the same name for the same types again
// has to be harmless. Names belong to a base: "CriticalDamage" is known for DamageConfig only.
void RegisterTypes() {
    ContentTypes::Register<DurabilityConfig, FirearmDurability>("FirearmDurability");
    ContentTypes::Register<DurabilityConfig, MeleeDurability>("MeleeDurability");
    ContentTypes::Register<DamageConfig, CriticalDamage>("CriticalDamage");
}

template <class T>
void ReadText(const std::string& text, T& out) {
    // Parsing and reading are given the same file name, so an error from either step reports
    // "weapon.json".
    const Json root = ContentReader::Parse(text, "weapon.json");
    ContentReader reader("weapon.json", root);
    reader.Read(out);
}

// The key of the ContentException the text raises, or "(none)".
template <class T>
std::string ErrorKey(const std::string& text) {
    try {
        T value;
        ReadText(text, value);
    } catch (const ContentException& error) {
        EXPECT_EQ(error.File(), "weapon.json");
        // May be empty, which stands for the root value itself; "(none)" is kept apart from that
        // and means nothing was thrown.
        return error.Key();
    }
    return "(none)";
}

// Builds the text by repetition instead of recursion, so very deep input costs no stack here.
// Nested("[", "", "]", 2) gives "[[]]"; zero levels give just the inner text.
std::string Nested(const std::string& open, const std::string& inner, const std::string& close, int levels) {
    std::string text;
    for (int i = 0; i < levels; ++i) {
        text += open;
    }
    text += inner;
    for (int i = 0; i < levels; ++i) {
        text += close;
    }
    return text;
}

TEST(ContentReaderTest, TypeNamesPickTheDerivedRecordPerBase) {
    RegisterTypes();
    Weapon weapon;
    ReadText(R"({"durability": {"$type": "MeleeDurability", "wear": 0.5, "hits": 7},
                 "damage": {"$type": "CriticalDamage", "multiplier": 3},
                 "extras": [{"$type": "FirearmDurability", "shots": 40}, null]})",
             weapon);
    // Must hold before the static_cast below, which doesn't check the type itself.
    ASSERT_EQ(weapon.durability->Kind(), 2);
    EXPECT_FLOAT_EQ(weapon.durability->wear, 0.5f);
    EXPECT_EQ(static_cast<MeleeDurability&>(*weapon.durability).hits, 7);
    auto* critical = dynamic_cast<CriticalDamage*>(weapon.damage.get());
    ASSERT_NE(critical, nullptr);
    EXPECT_FLOAT_EQ(critical->multiplier, 3.0f);
    // The content gives no "damage", so the base record's default of 5 stays.
    EXPECT_FLOAT_EQ(critical->damage, 5.0f);
    ASSERT_EQ(weapon.extras.size(), 2u);
    EXPECT_EQ(static_cast<FirearmDurability&>(*weapon.extras[0]).shots, 40);
    // A null element keeps its place in the list as a null pointer.
    EXPECT_EQ(weapon.extras[1], nullptr);

    // A concrete base without "$type" is itself.
    Weapon plain;
    ReadText(R"({"damage": {"damage": 9}})", plain);
    EXPECT_EQ(dynamic_cast<CriticalDamage*>(plain.damage.get()), nullptr);
    EXPECT_FLOAT_EQ(plain.damage->damage, 9.0f);
}

TEST(ContentReaderTest, TypeErrorsNameTheFileAndTheKey) {
    RegisterTypes();
    struct Case {
        const char* text;
        const char* key;
    };
    // The key shows how far the reader had come. A name that is unknown, empty or registered for
    // another base is reported at the value that holds it, such as "extras[1]" for the second
    // element. Only a "$type" that isn't a string is reported at "$type" itself.
    const Case cases[] = {
        {R"({"durability": {"wear": 1}})", "durability"},                  // abstract, no $type
        {R"({"durability": {"$type": "Unknown"}})", "durability"},         // unknown name
        {R"({"durability": {"$type": "CriticalDamage"}})", "durability"},  // another base's type
        {R"({"durability": {"$type": 6}})", "durability.$type"},           // not a name
        {R"({"extras": [{"$type": "MeleeDurability"}, {"$type": ""}]})", "extras[1]"},
        {R"({"durability": {"$type": "MeleeDurability", "hits": "x"}})", "durability.hits"},
        {R"({"durability": [1]})", "durability"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ErrorKey<Weapon>(c.text), c.key) << c.text;
    }
    // "$type" is read, not reported as a key that no field reads; a misspelt field is.
    ScopedLogCapture log;
    Weapon weapon;
    ReadText(R"({"durability": {"$type": "MeleeDurability", "hitz": 1}})", weapon);
    // Exactly one entry means that the misspelt field was reported and "$type" was not.
    EXPECT_EQ(log->Count(), 1u);
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "\"durability.hitz\""));
}

TEST(ContentReaderTest, MissingKeysKeepDefaultsAndWrongKindsAreErrors) {
    Weapon weapon;
    // A partly filled object is merged into the default: only y is given, so the offset goes from
    // (1, 2) to (1, 9).
    ReadText(R"({"price": 5, "offset": {"y": 9}})", weapon);
    EXPECT_EQ(weapon.id, "none");
    EXPECT_EQ(weapon.price, 5);
    EXPECT_EQ(weapon.slot, Slot::Hand);
    EXPECT_FLOAT_EQ(weapon.offset.x, 1.0f);
    EXPECT_FLOAT_EQ(weapon.offset.y, 9.0f);
    EXPECT_EQ(weapon.durability, nullptr);
    EXPECT_FALSE(weapon.limit.has_value());
    EXPECT_FALSE(weapon.sharedDamage.HasPath());

    // A fraction is not rounded into an int, and 3000000000 is refused because it exceeds the int
    // maximum of 2147483647. Enums are read as numbers, not names. Asset paths may be neither
    // absolute nor climb out with "..". A root of the wrong kind has the empty key, and text that
    // ends too early is reported at the key being parsed when it stopped.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"price": 1.5})", "price"},
        {R"({"price": 3000000000})", "price"},
        {R"({"slot": "Back"})", "slot"},
        {R"({"offset": {"x": "1"}})", "offset.x"},
        {R"({"sharedDamage": 3})", "sharedDamage"},
        {R"({"sharedDamage": "/etc/passwd"})", "sharedDamage"},
        {R"({"sharedDamage": "Configs/../../secret"})", "sharedDamage"},
        {R"([])", ""},
        {R"({"price": 1e400})", "price"},  // beyond a double: the JSON library's own error
        {R"({"id": "a", "price": )", "price"},
    };
    for (const auto& [text, key] : cases) {
        EXPECT_EQ(ErrorKey<Weapon>(text), key) << text;
    }
}

TEST(ContentReaderTest, NestingIsBoundedWhereverTheValueComesFrom) {
    // Parsing: arrays inside a Json field, and records nesting records.
    EXPECT_NE(ErrorKey<Weapon>(R"({"extra": )" + Nested("[", "", "]", 300) + "}"), "(none)");
    EXPECT_NE(ErrorKey<Node>(Nested(R"({"child": )", "{}", "}", 300)), "(none)");
    // Deep enough to exhaust the stack if each level recursed without a limit, so this has to end
    // in an ordinary exception too.
    EXPECT_NE(ErrorKey<Node>(Nested(R"({"child": )", "{}", "}", 100000)), "(none)");
    Node shallow;
    // Legitimate nesting still has to work: 100 levels pass where 300 fail, so the limit for
    // parsed text lies between them.
    EXPECT_NO_THROW(ReadText(Nested(R"({"child": )", "{}", "}", 100), shallow));

    // A tree built in code is checked by the reader: as records and as a copied Json field.
    Json deep = Json::object();
    for (int i = 0; i < 1000; ++i) {
        // Wraps the tree in one more object per round. Moving it avoids copying everything built
        // so far each time.
        deep = Json{{"child", std::move(deep)}};
    }
    Node node;
    ContentReader records("code", deep);
    // This tree never went through Parse, so the limit has to be enforced while reading as well.
    EXPECT_THROW(records.Read(node), ContentException);
    Json holder = Json{{"extra", deep}};
    Weapon weapon;
    ContentReader field("code", holder);
    // A Json field is taken over as a whole, without any ReadFields calls for its inner levels.
    // The error names the field, not a place deep inside it.
    if (const auto error = TobbleTestSupport::Caught<ContentException>(
            [&] { field.Read(weapon); }, ::testing::Message() << "a deep Json field was copied")) {
        EXPECT_EQ(error->Key(), "extra");
    }
}

// A reader written against the JSON value itself still fails with the content's file and key.
struct Raw {
    int value = 0;
    // Bypasses Field: at() throws when the key is missing and get<int>() when the value is of
    // another type, both as exceptions of the JSON library.
    void ReadFields(ContentReader& reader) { value = reader.Current().at("value").get<int>(); }
};
struct RawHolder {
    std::vector<Raw> items;
    void ReadFields(ContentReader& reader) { reader.Field("items", items); }
};

TEST(ContentReaderTest, ErrorsOfTheJsonLibraryBecomeContentErrors) {
    ScopedLogCapture quiet;
    // One text makes at() fail and the other get<int>(). The key ends at the list element, because
    // the reader wasn't told which member the record looked up itself.
    EXPECT_EQ(ErrorKey<RawHolder>(R"({"items": [{"value": 1}, {"other": 2}]})"), "items[1]");
    EXPECT_EQ(ErrorKey<RawHolder>(R"({"items": [{"value": "one"}]})"), "items[0]");
}

class ContentAssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTypes();
        // Asset paths such as "Configs/Broken" are looked up below this folder, with ".json"
        // added.
        ApplicationPaths::SetResourcesPath(folder.Path());
    }
    void TearDown() override {
        // Loaded assets are shared by path across the process. Without this, a later test using
        // the same path could be handed an object from this one.
        Resources::UnloadAll();
        ApplicationPaths::ResetToDefaults();
    }
    void Write(const std::string& path, const std::string& text) {
        const std::string file = folder / path;
        // Writing a file doesn't create its folder, so the missing levels are made first.
        Directory::CreateDirectory(Path::GetDirectoryName(file));
        File::WriteAllText(file, text);
    }
    TempFolder folder;
};

TEST_F(ContentAssetsTest, ReferencesLoadOnFirstUseAndShareOneObjectPerPath) {
    Write("Configs/Damage/Big.json", R"({"$type": "CriticalDamage", "damage": 50})");
    Write("Configs/Broken.json", R"({"damage": "lots"})");
    const std::string text = R"({"items": [{"sharedDamage": "Configs/Damage/Big"},
                                           {"sharedDamage": "Configs/Damage/Big"},
                                           {"sharedDamage": null}, {"sharedDamage": ""},
                                           {"sharedDamage": "Configs/Missing"},
                                           {"sharedDamage": "Configs/Broken"}]})";
    // Wraps the weapons in a list so that each reference has its own key, such as
    // "items[4].sharedDamage", for the messages checked below.
    struct List {
        std::vector<Weapon> items;
        void ReadFields(ContentReader& reader) { reader.Field("items", items); }
    } list;
    ReadText(text, list);  // nothing is loaded yet, so the broken asset does not fail its referrer

    const std::shared_ptr<DamageConfig> first = list.items[0].sharedDamage.Get();
    ASSERT_NE(dynamic_cast<CriticalDamage*>(first.get()), nullptr);
    EXPECT_FLOAT_EQ(first->damage, 50.0f);
    // Comparing shared pointers compares addresses, so this demands the very same object, not an
    // equal one.
    EXPECT_EQ(list.items[1].sharedDamage.Get(), first);
    // Loading directly by path gives that same object too, so references and direct loads share
    // one cache.
    EXPECT_EQ(Resources::Load<DamageConfig>("Configs/Damage/Big"), first);
    // Null and an empty string both mean that nothing is referenced.
    EXPECT_FALSE(list.items[2].sharedDamage);
    EXPECT_FALSE(list.items[3].sharedDamage);

    ScopedLogCapture log;
    // Testing the reference is already a use and tries to load it. The missing asset gives one
    // warning here, and the Get that follows adds none, so the count stays at 1.
    EXPECT_FALSE(list.items[4].sharedDamage);
    EXPECT_EQ(list.items[4].sharedDamage.Get(), nullptr);
    EXPECT_EQ(log->Count(), 1u);
    // The warning names the file and key that made the reference, so the content to correct can be
    // found.
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "\"weapon.json\" key \"items[4].sharedDamage\""));
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "\"Configs/Missing\""));

    if (const auto error = TobbleTestSupport::Caught<ContentException>(
            [&] { list.items[5].sharedDamage.Get(); }, ::testing::Message() << "a broken asset loaded")) {
        // For an asset that exists but can't be read, the error points into the asset's own file,
        // not at its referrer.
        EXPECT_EQ(error->File(), folder / "Configs/Broken.json");
        EXPECT_EQ(error->Key(), "damage");
    }
}

// Damaged content of every kind ends in a value or a ContentException, never anything else.
TEST(ContentReaderTest, MutatedContentGivesOnlyContentErrors) {
    RegisterTypes();
    // Gives a value to each field that Weapon reads, so the mutations below reach all of its
    // readers.
    const Json sample = Json::parse(R"({
        "id": "Pistol", "price": 250, "slot": 1, "offset": {"x": 0.5, "y": -2},
        "durability": {"$type": "FirearmDurability", "wear": 0.25, "shots": 12},
        "damage": {"$type": "CriticalDamage", "damage": 4, "multiplier": 1.5},
        "extras": [{"$type": "MeleeDurability", "hits": 2}, null],
        "limit": 3, "sharedDamage": "Configs/Damage/Big", "extra": {"a": [1, 2, {"b": null}]}})");
    const std::string text = sample.dump();
    // Includes values that are close to valid: a whole number too large for an int, a negative
    // one, an empty string, and a type name that is right for "damage" but wrong for "durability".
    const std::vector<Json> kinds = {nullptr,
                                     true,
                                     7,
                                     -1,
                                     4294967296.0,
                                     1.5,
                                     "text",
                                     "",
                                     Json::array(),
                                     Json::array({1}),
                                     Json::object(),
                                     Json{{"$type", "CriticalDamage"}}};
    // The fixed seed repeats the same sequence on each run, so a failing candidate can be
    // reproduced.
    std::mt19937 random(20261226u);
    std::size_t failures = 0;
    std::size_t runs = 0;
    // A clean read and a ContentException are both accepted; another standard exception fails the
    // test and prints the text that caused it. The log is captured for each run because damaged
    // keys can cause warnings.
    auto attempt = [&](const std::string& candidate) {
        ++runs;
        ScopedLogCapture quiet;
        try {
            Weapon weapon;
            ReadText(candidate, weapon);
        } catch (const ContentException&) {
            ++failures;
        } catch (const std::exception& other) {
            ADD_FAILURE() << "not a content error: " << other.what() << "\n" << candidate;
        }
    };

    // Truncated at every length.
    for (std::size_t length = 0; length < text.size(); ++length) {
        attempt(text.substr(0, length));
    }
    // Every value, at every depth, replaced by a value of each other kind.
    std::vector<Json::json_pointer> pointers;
    // Flattening lists only the leaves, so the loop climbs from each leaf to its parents to reach
    // the containers. "/offset/x" yields itself and "/offset"; the root is left out. A container
    // turns up once for each leaf below it, which merely repeats some attempts.
    const Json flat = sample.flatten();
    for (const auto& [pointer, value] : flat.items()) {
        Json::json_pointer path(pointer);
        while (!path.empty()) {
            pointers.push_back(path);
            path = path.parent_pointer();
        }
    }
    for (const auto& pointer : pointers) {
        for (const Json& kind : kinds) {
            // Starts from the undamaged sample each time, so a candidate has exactly one replaced
            // value.
            Json mutated = sample;
            mutated[pointer] = kind;
            attempt(mutated.dump());
        }
    }
    // Members shuffled (in every object), and bytes overwritten at random.
    for (int round = 0; round < 200; ++round) {
        Json shuffled = sample;
        std::vector<Json*> objects{&shuffled};
        // Walks the tree with an explicit stack, so objects inside arrays are reached as well.
        while (!objects.empty()) {
            Json* object = objects.back();
            objects.pop_back();
            if (object->is_object()) {
                std::vector<std::pair<std::string, Json>> members;
                for (auto& [key, value] : object->items()) {
                    members.emplace_back(key, value);
                }
                std::shuffle(members.begin(), members.end(), random);
                *object = Json::object();
                // Json keeps members in insertion order, so putting them back in shuffled order
                // changes the text that is dumped.
                for (auto& [key, value] : members) {
                    (*object)[key] = std::move(value);
                }
            }
            // Children are collected only after their parent has been rebuilt; pointers taken
            // earlier would refer to members that the rebuild replaced.
            for (Json& child : *object) {
                if (child.is_structured()) {
                    objects.push_back(&child);
                }
            }
        }
        attempt(shuffled.dump());
        std::string noisy = text;
        for (int flips = 0; flips < 3; ++flips) {
            // Picks among 14 characters that mostly matter to JSON syntax, which damages structure
            // more often than arbitrary bytes would. The modulus of 14 leaves out the literal's
            // terminating zero.
            noisy[random() % noisy.size()] = static_cast<char>("{}[]\":,0e-.\\ax"[random() % 14]);
        }
        attempt(noisy);
    }
    // Guards the test itself: most candidates must really be damaged, yet at least one must still
    // read, or the run would prove little.
    EXPECT_GT(failures, runs / 2);
    EXPECT_LT(failures, runs);
}

}  // namespace
}  // namespace engine
