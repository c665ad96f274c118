/*
 * Checks the manifest of bundles in its binary form, its text dump and its queries. Most tests
 * build a DetailsMap from Details and Deps, turn it into a Manifest with Make, then query it or
 * send it through Serialize and Deserialize. One stream written out by hand pins the binary
 * layout, so a mistake made alike by writer and reader would still show. ManifestTest captures the
 * log throughout, so checks on its content rely on clearing it between cases.
 */
#include "game/Scripts/AssetBundlesCode/Manifest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "engine/scene/Application.h"
#include "engine/storage/ObjectGraph.h"
#include "game/Scripts/AssetBundlesCode/ManifestWireNames.h"
#include "tests/support/ByteBuilder.h"

namespace {

using AssetBundlesCode::CustomBundleDetails;
using AssetBundlesCode::DependencyList;
using AssetBundlesCode::Manifest;
using tobble::testing::ByteBuilder;
namespace wire = AssetBundlesCode::ManifestWireNames;

// 32 hexadecimal digits in lower case, which is also how a parsed hash prints, so it can be
// compared with ToString() directly.
constexpr const char* kHash = "00112233445566778899aabbccddeeff";

// The values go in unchecked, which lets the tests build records that Deserialize must refuse. A
// null deps leaves the record without a list, which is not the same as an empty list.
CustomBundleDetails Details(std::string file, std::string hash, std::int64_t size,
                            DependencyList deps = nullptr, std::uint32_t crc = 7) {
    CustomBundleDetails d;
    d.m_FileName = std::move(file);
    d.m_Crc = crc;
    d.m_Hash = std::move(hash);
    d.m_Dependencies = std::move(deps);
    d.m_Size = size;
    return d;
}

// Each call makes a new list. Records compare their lists by identity, so records that should be
// equal must share the result of one call.
DependencyList Deps(std::vector<std::string> names) {
    return std::make_shared<std::vector<std::string>>(std::move(names));
}

Manifest Make(const Manifest::DetailsMap& map) {
    Manifest manifest;
    manifest.SetResults(map);
    return manifest;
}

// Error and warning lines of the manifest are debug-build lines.
class ManifestTest : public ::testing::Test {
protected:
    // The switch is global, so the destructor turns it off again; left on, it would change what
    // later tests log.
    ManifestTest() { engine::Application::SetDebugBuild(true); }
    ~ManifestTest() override { engine::Application::SetDebugBuild(false); }
    engine::ScopedLogCapture log;
};

// The binary form of a manifest of one bundle, "shared", written out record by record.
std::vector<std::uint8_t> OneBundleFixture() {
    // Ids 1 to 6 are objects, 7 is the library and 8 to 10 are strings. An object is written after
    // the record that refers to it, so the reader meets each reference before its target and can
    // resolve it only later.
    ByteBuilder b;
    b.U8(0x00).I32(1).I32(-1).I32(1).I32(0);  // header: root id 1, header id -1, version 1.0
    b.U8(0x0C).I32(7).Text(wire::Library);    // library 7 (named before the first class naming it)
    // id 1, the manifest: three class members, each typed by class name and library 7.
    b.U8(0x05).I32(1).Text(wire::Manifest).I32(3).Text("details").Text("keys").Text("values");
    b.U8(4)
        .U8(4)
        .U8(4)
        .Text(wire::Dictionary)
        .I32(7)
        .Text(wire::NameList)
        .I32(7)
        .Text(wire::DetailsList)
        .I32(7);
    b.I32(7);           // the manifest's library
    b.U8(0x09).I32(2);  //   details: reference to id 2
    b.U8(0x0A);         //   keys: null
    b.U8(0x0A);         //   values: null
    // id 2, the dictionary: Version (Int32), Comparer (class), HashSize (Int32), KeyValuePairs (class array).
    b.U8(0x05).I32(2).Text(wire::Dictionary).I32(4).Text("Version").Text("Comparer").Text("HashSize");
    // The type bytes of all four members come first and their details follow in the same order. 0
    // is a primitive, whose detail is one byte, 8 for Int32; 4 is a class, whose detail is a name
    // and a library. The last 7 before the values is the library of the dictionary itself.
    b.Text("KeyValuePairs").U8(0).U8(4).U8(0).U8(4);
    b.U8(8).Text(wire::Comparer).I32(7).U8(8).Text(wire::PairArray).I32(7).I32(7);
    b.I32(1).U8(0x09).I32(3).I32(1).U8(0x09).I32(4);       // Version 1, Comparer -> 3, HashSize 1, pairs -> 4
    b.U8(0x05).I32(3).Text(wire::Comparer).I32(0).I32(7);  // id 3, the comparer: no members
    // id 4, the pairs: a single-dimension array (rank 1) of one pair class element.
    b.U8(0x07).I32(4).U8(0).I32(1).I32(1).U8(4).Text(wire::Pair).I32(7);
    b.U8(0x09).I32(5);  //   [0] -> id 5
    // id 5, the pair: key (string), value (class).
    b.U8(0x05).I32(5).Text(wire::Pair).I32(2).Text("key").Text("value").U8(1).U8(4);
    b.Text(wire::CustomBundleDetails).I32(7).I32(7);
    b.U8(0x06).I32(8).Text("shared");  //   key: string id 8
    b.U8(0x09).I32(6);                 //   value -> id 6
    // id 6, the details: m_FileName (string), m_Crc (UInt32), m_Hash (string), m_Dependencies
    // (string array), m_Size (Int64).
    b.U8(0x05).I32(6).Text(wire::CustomBundleDetails).I32(5);
    b.Text("m_FileName").Text("m_Crc").Text("m_Hash").Text("m_Dependencies").Text("m_Size");
    // Type bytes in member order: string, primitive, string, string array, primitive. Only the two
    // primitives add a detail, 15 for UInt32 and 9 for Int64; the 7 is the library.
    b.U8(1).U8(0).U8(1).U8(6).U8(0).U8(15).U8(9).I32(7);
    // The same text as the key, yet written out again under an id of its own, 9 after 8.
    b.U8(0x06).I32(9).Text("shared");  //   m_FileName
    b.U32(0xCBF43926U);                //   m_Crc
    b.U8(0x06).I32(10).Text(kHash);    //   m_Hash
    b.U8(0x0A);                        //   m_Dependencies: null
    b.I64(1234);                       //   m_Size
    b.U8(0x0B);                        // message end
    return b.bytes;
}

TEST_F(ManifestTest, WritesAndReadsTheAnnotatedFixture) {
    Manifest::DetailsMap map;
    // This CRC is above 0x7FFFFFFF, so handling it as a signed number on the way would show in the
    // checks below.
    map.Add("shared", Details("shared", kHash, 1234, nullptr, 0xCBF43926U));
    // Compared byte for byte, so a change of layout fails here even if the reader would accept it.
    EXPECT_EQ(Make(map).Serialize(), OneBundleFixture());

    const auto read = Manifest::Deserialize(OneBundleFixture());
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->ContainsBundle("shared"));
    EXPECT_EQ(read->GetAssetBundleCrc("shared"), 0xCBF43926U);
    EXPECT_EQ(read->GetAssetBundleHash("shared").ToString(), kHash);
    EXPECT_EQ(read->GetAssetBundleSize("shared"), 1234);
    // The null list in the stream reads as no dependencies, and callers get an empty list for it.
    EXPECT_TRUE(read->GetAllDependencies("shared").empty());
    EXPECT_EQ(log->Count(), 0U);
}

TEST_F(ManifestTest, RoundTripKeepsOrderValuesAndSharedDependencyLists) {
    const DependencyList shared = Deps({"shared"});
    Manifest::DetailsMap map;
    // The insertion order zeta, alpha, shared, a/b has to survive the stream, while
    // GetAllAssetBundles returns the names sorted. alpha also shows that an empty hash with size
    // and CRC 0 is accepted.
    map.Add("zeta", Details("zeta", kHash, 10, shared));
    map.Add("alpha", Details("alpha", "", 0, shared, 0));
    map.Add("shared", Details("shared", kHash, 5));
    map.Add("a/b", Details("a/b", kHash, 3, Deps({"alpha", "shared"})));
    const Manifest original = Make(map);

    const auto read = Manifest::Deserialize(original.Serialize());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->ToString(), original.ToString());
    // Stricter than the text dump: writing again gives the same bytes only if the shared list is
    // still written as shared.
    EXPECT_EQ(read->Serialize(), original.Serialize());
    EXPECT_EQ(read->GetAllAssetBundles(), (std::vector<std::string>{"a/b", "alpha", "shared", "zeta"}));
    EXPECT_EQ(read->GetDirectDependencies("a/b"), (std::vector<std::string>{"alpha", "shared"}));
    // The two records that shared one list in the stream share it again, so they still compare by
    // identity of that list.
    EXPECT_EQ(read->Details()->At("zeta").m_Dependencies, read->Details()->At("alpha").m_Dependencies);
    EXPECT_NE(read->Details()->At("zeta").m_Dependencies, read->Details()->At("a/b").m_Dependencies);

    // A manifest that never had a map stays so.
    const auto empty = Manifest::Deserialize(Manifest().Serialize());
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->Details(), nullptr);
    EXPECT_EQ(log->Count(), 0U);
}

TEST_F(ManifestTest, NoDataIsRaisedAndBadDataIsLoggedAsNothing) {
    // Two kinds of failure are kept apart: empty input throws, while bytes that cannot be read
    // give nullptr and an error in the log.
    try {
        Manifest::Deserialize({});
        FAIL() << "no exception";
    } catch (const engine::ArgumentException& error) {
        EXPECT_STREQ(error.what(), "Data is null or empty");
    }

    // Serialize writes a bad record without complaint, so the refusal tested here is the reader's.
    // Clearing the log first ties the error to the case at hand.
    const auto refused = [&](const Manifest::DetailsMap& map) {
        log->Clear();
        const bool nothing = Manifest::Deserialize(Make(map).Serialize()) == nullptr;
        return nothing && log->Contains(engine::LogLevel::Error, "Manifest could not be read");
    };
    struct Case {
        const char* name;
        Manifest::DetailsMap map;
    };
    std::vector<Case> cases;
    cases.push_back({"name ../x", {{"../x", Details("x", kHash, 1)}}});
    cases.push_back({"file name with a space", {{"x", Details("a b", kHash, 1)}}});
    cases.push_back({"dependency /etc", {{"x", Details("x", kHash, 1, Deps({"/etc"}))}}});
    cases.push_back({"33-digit hash", {{"x", Details("x", std::string(kHash) + "0", 1)}}});
    // 31 zeros and a g make the right length of 32, so only the last character can be the reason
    // for the refusal.
    cases.push_back({"hash of other digits", {{"x", Details("x", std::string(31, '0') + "g", 1)}}});
    cases.push_back({"negative size", {{"x", Details("x", kHash, -1)}}});
    cases.push_back({"repeated dependency", {{"x", Details("x", kHash, 1, Deps({"y", "y"}))}}});
    cases.push_back({"self dependency", {{"x", Details("x", kHash, 1, Deps({"x"}))}}});
    cases.push_back({"dependency cycle",
                     {{"a", Details("a", kHash, 1, Deps({"b"}))},
                      {"b", Details("b", kHash, 1, Deps({"c"}))},
                      {"c", Details("c", kHash, 1, Deps({"a"}))}}});
    Manifest::DetailsMap deep;
    // b0 to b65 are 66 records, each depending on the next; the last one names b66, which is not
    // listed.
    for (int i = 0; i <= 65; ++i) {
        deep.Add("b" + std::to_string(i), Details("f", kHash, 1, Deps({"b" + std::to_string(i + 1)})));
    }
    cases.push_back({"66 levels of dependencies", deep});
    for (const Case& c : cases) {
        EXPECT_TRUE(refused(c.map)) << c.name;
    }

    // 64 levels are fine, and so is a dependency the manifest does not list.
    Manifest::DetailsMap fine;
    // b0 to b63 make 64 levels, and b63 depends on b64, which is not listed. Both properties must
    // be accepted together.
    for (int i = 0; i < 64; ++i) {
        fine.Add("b" + std::to_string(i), Details("f", kHash, 1, Deps({"b" + std::to_string(i + 1)})));
    }
    EXPECT_NE(Manifest::Deserialize(Make(fine).Serialize()), nullptr);

    // A repeated name cannot come from our writer; put into its stream by hand, it is refused.
    Manifest::DetailsMap two;
    two.Add("k1", Details("f1", kHash, 1));
    two.Add("k2", Details("f2", kHash, 1));
    std::vector<std::uint8_t> twice = Make(two).Serialize();
    // The leading byte 2 is the length written before the text, so the search finds the string k2
    // as a whole. at[2] is then its digit, and changing it to 1 gives a second key k1 without
    // altering any length.
    const std::string k2 = "\x02k2";
    const auto at = std::search(twice.begin(), twice.end(), k2.begin(), k2.end());
    ASSERT_NE(at, twice.end());
    at[2] = '1';
    log->Clear();
    EXPECT_EQ(Manifest::Deserialize(twice), nullptr);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "is listed twice"));

    // Truncated and garbage data.
    auto bytes = OneBundleFixture();
    // Cuts off the end mark and the last two bytes of the eight-byte m_Size, so the data stops
    // inside a value.
    bytes.resize(bytes.size() - 3);
    for (const auto& data : {bytes, std::vector<std::uint8_t>{1, 2, 3}}) {
        log->Clear();
        EXPECT_EQ(Manifest::Deserialize(data), nullptr);
        EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "Manifest could not be read"));
    }
}

TEST_F(ManifestTest, AnotherRootClassGivesNothingSilently) {
    namespace og = engine::objectgraph;
    og::Graph graph;
    og::Object other;
    other.kind = og::Object::Kind::Class;
    other.className = "Tobble.Player";
    // The library is the manifest's own, so only the class name tells this root from a real
    // manifest.
    other.library = wire::Library;
    graph.objects.push_back(other);
    graph.root = og::Value::Object(0);
    EXPECT_EQ(Manifest::Deserialize(og::Write(graph)), nullptr);
    graph.root = og::Value::String("text");
    EXPECT_EQ(Manifest::Deserialize(og::Write(graph)), nullptr);
    // Covers both reads above: a readable stream with another root is not treated as damaged data,
    // so nothing is logged.
    EXPECT_EQ(log->Count(), 0U);
}

TEST_F(ManifestTest, TextDumpIsByteExact) {
    // A manifest without a map and one with an empty map print the same text.
    EXPECT_EQ(Manifest().ToString(), "ManifestFileVersion: 0\nManifest:\n  AssetBundleInfos: {}\n");
    EXPECT_EQ(Make({}).ToString(), "ManifestFileVersion: 0\nManifest:\n  AssetBundleInfos: {}\n");
    Manifest::DetailsMap map;
    map.Add("one", Details("one", kHash, 42, Deps({"two", "three"}), 9));
    map.Add("two", Details("two", "", 0, nullptr, 0));
    // Entries are numbered in insertion order, and an empty hash prints as 32 zeros. The {} after
    // Dependencies stays even when dependency lines follow, so code that reads this text must not
    // take it for the end of the entry.
    EXPECT_EQ(Make(map).ToString(),
              "ManifestFileVersion: 0\n"
              "Manifest:\n"
              "  AssetBundleInfos:\n"
              "    Info_0:\n"
              "      Name: one\n"
              "      Hash: 00112233445566778899aabbccddeeff\n"
              "      CRC: 9\n"
              "      Size: 42\n"
              "      Dependencies: {}\n"
              "        Dependency_0: two\n"
              "        Dependency_1: three\n"
              "    Info_1:\n"
              "      Name: two\n"
              "      Hash: 00000000000000000000000000000000\n"
              "      CRC: 0\n"
              "      Size: 0\n"
              "      Dependencies: {}\n");
}

TEST_F(ManifestTest, HashedNames) {
    Manifest::DetailsMap map;
    map.Add("shared", Details("shared", kHash, 1));
    map.Add("zero", Details("zero", std::string(32, '0'), 1));
    const Manifest manifest = Make(map);
    EXPECT_EQ(manifest.AppendHash("shared"), std::string("shared_") + kHash);
    // A hash of 32 zeros counts as no hash: zero gets its plain name back with the same warning as
    // a name that is not listed.
    for (const char* plain : {"zero", "absent"}) {
        log->Clear();
        EXPECT_EQ(manifest.AppendHash(plain), plain);
        EXPECT_TRUE(log->Contains(
            engine::LogLevel::Warning,
            std::string("Unable to find hash for bundle [") + plain + "], this request is likely to fail"));
    }

    // The name is cut at its last underscore whatever follows it: my_bundle_abc becomes my_bundle
    // though abc is no hash. An underscore at the very start is not a cut, so _only stays whole
    // and never turns into an empty name.
    const struct {
        const char* in;
        const char* out;
    } removes[] = {
        {"shared_00112233445566778899aabbccddeeff", "shared"},
        {"my_bundle_abc", "my_bundle"},
        {"_only", "_only"},
        {"plain", "plain"},
        {"trailing_", "trailing"},
        {"", ""},
    };
    for (const auto& r : removes) {
        EXPECT_EQ(Manifest::RemoveHash(r.in), r.out) << r.in;
    }
}

TEST_F(ManifestTest, QueriesOnAbsentNamesAndCopies) {
    Manifest::DetailsMap map;
    map.Add("x", Details("x", kHash, 5, Deps({"y"})));
    const Manifest manifest = Make(map);
    // Names are matched with their case here, unlike the downloader's set of active requests.
    EXPECT_FALSE(manifest.ContainsBundle("X"));
    // A query for an unknown name gives zero or an empty list and does not throw, so a caller that
    // must tell unknown from zero has to ask ContainsBundle.
    EXPECT_TRUE(manifest.GetAssetBundleHash("nope").IsZero());
    EXPECT_EQ(manifest.GetAssetBundleCrc("nope"), 0U);
    EXPECT_EQ(manifest.GetAssetBundleSize("nope"), 0);
    EXPECT_TRUE(manifest.GetAllDependencies("nope").empty());
    EXPECT_TRUE(manifest.GetAllAssetBundlesWithVariant().empty());
    auto deps = manifest.GetAllDependencies("x");
    // The returned list is a copy, so changing it must not reach the manifest; the next query
    // still gives y, a name the manifest itself does not list.
    deps[0] = "changed";
    EXPECT_EQ(manifest.GetAllDependencies("x"), std::vector<std::string>{"y"});
    EXPECT_TRUE(Manifest().GetAllAssetBundles().empty());
}

TEST(CustomBundleDetails, EqualityTakesTheListByIdentityAndTheHashCodeLeavesTheSizeOut) {
    const DependencyList list = Deps({"a"});
    const CustomBundleDetails a = Details("f", kHash, 1, list);
    CustomBundleDetails sized = a;
    sized.m_Size = 2;
    EXPECT_NE(a, sized);
    // Equal records must have equal hash codes, but unequal ones may share one, so leaving the
    // size out breaks nothing and merely allows a collision.
    EXPECT_EQ(a.GetHashCode(), sized.GetHashCode());

    const CustomBundleDetails copy = a;  // shares the list
    EXPECT_EQ(a, copy);
    EXPECT_EQ(a.GetHashCode(), copy.GetHashCode());
    EXPECT_NE(a, Details("f", kHash, 1, Deps({"a"})));  // equal contents, another list
    EXPECT_EQ(Details("f", kHash, 1), Details("f", "00112233445566778899AABBCCDDEEFF", 1));  // parsed hashes
    EXPECT_NE(Details("f", kHash, 1, nullptr, 1), Details("f", kHash, 1, nullptr, 2));
    EXPECT_NE(Details("f", kHash, 1), Details("g", kHash, 1));
}

TEST_F(ManifestTest, SerializationHooksMirrorTheMap) {
    Manifest::DetailsMap map;
    map.Add("b", Details("b", kHash, 1));
    map.Add("a", Details("a", kHash, 2));
    Manifest manifest = Make(map);
    // Fills the two lists from the map in insertion order, b before a, and not in the sorted order
    // that GetAllAssetBundles gives.
    manifest.OnBeforeSerialize();
    ASSERT_TRUE(manifest.Keys().has_value());
    EXPECT_EQ(*manifest.Keys(), (std::vector<std::string>{"b", "a"}));
    // Keys and values pair up by index: 1 is a, whose size is 2.
    EXPECT_EQ(manifest.Values()->at(1).m_Size, 2);

    // The lists travel in the binary form too, and only the map is read back.
    const auto read = Manifest::Deserialize(manifest.Serialize());
    ASSERT_NE(read, nullptr);
    EXPECT_FALSE(read->Keys().has_value());
    EXPECT_EQ(read->GetAllAssetBundles(), (std::vector<std::string>{"a", "b"}));

    // The map is still filled when it is rebuilt from the lists, so the count of 2 below shows
    // that the entries are not added a second time.
    manifest.OnAfterDeserialize();
    EXPECT_EQ(manifest.GetAssetBundleSize("a"), 2);
    EXPECT_EQ(manifest.GetAllAssetBundles().size(), 2U);
}

}  // namespace
