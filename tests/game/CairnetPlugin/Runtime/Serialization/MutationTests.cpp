/*
 * Feeds randomly damaged text and bytes to the preference, data state, device id, colour, vector,
 * base64, JSON and BSON readers. Most results are thrown away: what counts is that a reader ends
 * with a value or with one of the errors a test catches, since any other exception leaves the test
 * body and fails it. The damage comes from a seeded generator, and each test puts the seed in its
 * failure trace, so a failing run can be repeated.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/base/DateTime.h"
#include "engine/base/EndOfStreamException.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/platform/system/Device.h"
#include "engine/runtime/Engine.h"
#include "engine/storage/ContentException.h"
#include "engine/storage/MemoryStream.h"
#include "engine/storage/Preferences.h"
#include "game/CairnetPlugin/Runtime/Io/Base64/Base64Reader.h"
#include "game/CairnetPlugin/Runtime/Serialization/BsonDataSerializer.h"
#include "game/CairnetPlugin/Runtime/Serialization/ColorConverter.h"
#include "game/CairnetPlugin/Runtime/Serialization/JsonDataSerializer.h"
#include "game/CairnetPlugin/Runtime/Serialization/VectorConverter.h"
#include "game/GeneralPlugin/Runtime/Scripts/DataState/DataStateService.h"
#include "game/GeneralPlugin/Runtime/Scripts/Storage/CustomPreferences.h"
#include "game/GeneralPlugin/Runtime/Scripts/Utilities/DeviceInfo.h"
#include "tests/game/GeneralPlugin/Runtime/Scripts/Storage/PreferencesTestSupport.h"

namespace Modules::General::test {
namespace {

// A seeded text mutator (TOBBLE_MUTATION_SEED replays a run): flips, inserts, deletes, duplicates
// and truncates bytes of a seed text.
class Mutator {
public:
    // Without the variable the seed is fixed, so ordinary runs repeat the same damage. Text that
    // does not start with a number makes strtoull return 0, which is then used as the seed.
    Mutator() {
        const char* seed = std::getenv("TOBBLE_MUTATION_SEED");
        _seed = seed != nullptr ? std::strtoull(seed, nullptr, 10) : 20261226;
        _random.seed(_seed);
    }
    std::uint64_t Seed() const { return _seed; }
    // Makes one to four edits in a row, each on the result of the one before.
    std::string Mutate(std::string text) {
        const int edits = 1 + static_cast<int>(_random() % 4);
        for (int i = 0; i < edits; ++i) {
            // The position lies inside the text, or is 0 when the text is empty. That keeps
            // insert, substr and resize within range, and avoids a remainder by zero.
            const std::size_t at = text.empty() ? 0 : _random() % text.size();
            switch (_random() % 5) {
                case 0:
                    if (!text.empty()) {
                        text[at] = static_cast<char>(_random() % 256);
                    }
                    break;
                case 1:
                    text.insert(at, 1, static_cast<char>(_random() % 256));
                    break;
                case 2:
                    if (!text.empty()) {
                        text.erase(at, 1);
                    }
                    break;
                case 3:
                    // Repeats up to 7 bytes in place, fewer near the end: "abcd" at 1 with a
                    // length of 2 becomes "abcbcd".
                    text.insert(at, text.substr(at, _random() % 8));
                    break;
                default:
                    // Keeps the first bytes up to the position, so a position of 0 empties the
                    // text and later edits have to cope with that.
                    text.resize(at);
                    break;
            }
        }
        return text;
    }

private:
    std::uint64_t _seed = 0;
    // The standard fixes the number sequence of this engine, so one seed gives the same numbers on
    // every platform.
    std::mt19937_64 _random;
};

constexpr int kRounds = 300;

class MutationTest : public PreferencesFileTest {
protected:
    // The fixture is built anew for each test, so every test starts from the seed and its damage
    // does not depend on which tests ran before it.
    Mutator mutator;
};

TEST_F(MutationTest, StoredPreferenceTextsEndInAValueOrTheDefault) {
    SCOPED_TRACE("seed " + std::to_string(mutator.Seed()));
    // One seed text for each shape of stored value: decimal, exponent, whole numbers, a name and
    // an object.
    const std::string seeds[] = {
        "0.10000000000000001",
        "-1.5E+20",
        "5249740865310703616",
        "-8574186752634707968",
        "Granted",
        R"({"id":"pack","price":5,"tiers":[1,2],"window":{"from":3,"to":4}})",
    };
    engine::ScopedLogCapture quiet;
    for (const std::string& seed : seeds) {
        for (int round = 0; round < kRounds; ++round) {
            const std::string text = mutator.Mutate(seed);
            engine::Preferences::SetString("k", text);
            // Each text is read as every type, including those it was never meant for. The values
            // are not checked; a call that throws fails the test.
            static_cast<void>(CustomPreferences::GetDouble("k", 1.0));
            static_cast<void>(CustomPreferences::GetDateTime("k"));
            static_cast<void>(CustomPreferences::GetEnumValue<Consent>("k"));
            static_cast<void>(CustomPreferences::GetObjectValue<Offer>("k"));
            static_cast<void>(CustomPreferences::GetObjectValue<std::vector<int>>("k"));
            static_cast<void>(CustomPreferences::GetObjectValue<int>("k"));
            // The typed reads must leave the stored text as it was, even where they could make
            // nothing of it.
            EXPECT_EQ(CustomPreferences::GetString("k"), text);
        }
    }
}

TEST_F(MutationTest, DataStateValuesEndInAValueOrTheDefault) {
    SCOPED_TRACE("seed " + std::to_string(mutator.Seed()));
    engine::ScopedLogCapture quiet;
    const std::string seed = R"({"id":"pack","price":5,"tiers":[1,2],"window":{"from":3,"to":4}})";
    for (int round = 0; round < kRounds; ++round) {
        // A new service each round, so nothing held by the previous one can answer in place of the
        // damaged text.
        DataStateService service;
        const std::string text = mutator.Mutate(seed);
        engine::Preferences::SetString("offer", text);
        engine::Preferences::SetString("when", mutator.Mutate("5249740865310703616"));
        engine::Preferences::SetString("ratio", mutator.Mutate("0.5"));
        static_cast<void>(service.Get<Offer>("offer"));
        static_cast<void>(service.Get<engine::DateTime>("when"));
        static_cast<void>(service.Get<double>("ratio"));
        EXPECT_EQ(engine::Preferences::GetString("offer"), text);
    }
}

TEST_F(MutationTest, AnyPlatformIdentifierGivesAFortyDigitId) {
    SCOPED_TRACE("seed " + std::to_string(mutator.Seed()));
    engine::Engine engine;  // owns the device identifiers set here; its end puts the device back
    engine::ScopedLogCapture quiet;
    // Besides the mutated ones: no identifier at all, one with letters outside ASCII that ends in
    // two bytes invalid in UTF-8, and a very long one.
    std::vector<std::string> identifiers{"", "ÄÖÜ-ß-\xff\xfe", std::string(100000, 'Q')};
    for (int round = 0; round < 50; ++round) {
        identifiers.push_back(mutator.Mutate("0123456789ABCDEFabcdef0123456789"));
    }
    for (const std::string& identifier : identifiers) {
        engine::Device::SetUniqueIdentifier(identifier);
        // The cached id and the stored preferences both have to go, or an earlier answer could
        // come back instead of one made from the new identifier.
        DeviceInfo::ResetCache();
        engine::Preferences::DeleteAll();
        std::string id;
        // The id is checked right after this call, so the callback has to be answered before it
        // returns.
        DeviceInfo::RequestDeviceId([&](const std::string& answer) { id = answer; });
        // The length check is needed beside the digit check, which an empty id would pass.
        EXPECT_EQ(id.size(), 40u);
        EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    }
    // Drops the id made from the last test identifier, so that it does not reach the tests that
    // follow.
    DeviceInfo::ResetCache();
}

TEST_F(MutationTest, ColourVectorAndBase64DocumentsEndInAValueOrTheDocumentedError) {
    SCOPED_TRACE("seed " + std::to_string(mutator.Seed()));
    for (int round = 0; round < kRounds; ++round) {
        // Holds the keys of a colour and of a vector together, so one text serves all three
        // readers and would satisfy each of them undamaged.
        const std::string text =
            mutator.Mutate(R"({"a":1.0,"r":0.25,"g":0.5,"b":0.75,"x":1,"y":2,"z":3,"w":4})");
        engine::Json json;
        try {
            json = engine::Json::parse(text);
        } catch (const engine::Json::exception&) {
            // Text that is no longer JSON never gets as far as the converters, so the round has
            // nothing to check.
            continue;
        }
        // The first reader that throws ends the round, so the later ones see just those documents
        // that the earlier ones accepted.
        const auto readAll = [&] {
            static_cast<void>(Cairnet::Serialization::ColorConverter::ReadColor(json));
            static_cast<void>(Cairnet::Serialization::ColorConverter::ReadColor32(json));
            static_cast<void>(Cairnet::Serialization::VectorConverter::ReadVector4(json));
        };
        try {
            readAll();
        } catch (const engine::JsonConversionException&) {
        } catch (const engine::OverflowException&) {
        }
    }
    for (int round = 0; round < kRounds; ++round) {
        // Two padded pieces in a row, "foobar!" and "foo", so the damage can also hit the point
        // where reading goes on after padding.
        const std::string text = mutator.Mutate("Zm9vYmFyIQ==Zm9v");
        Cairnet::Io::Base64::Base64Reader reader(
            std::make_shared<engine::MemoryStream>(std::vector<std::uint8_t>(text.begin(), text.end())),
            false);
        try {
            while (reader.ReadByte() >= 0) {
            }
        } catch (const engine::FormatException&) {
        } catch (const engine::EndOfStreamException&) {
        }
    }
}

TEST_F(MutationTest, JsonAndBsonDocumentsEndInAValueOrAContentError) {
    SCOPED_TRACE("seed " + std::to_string(mutator.Seed()));
    engine::ScopedLogCapture quiet;
    const Cairnet::Serialization::JsonDataSerializer json;
    const Cairnet::Serialization::BsonDataSerializer bson;
    const Offer offer{"pack", 5, {1, 2}, {3, 4}};
    const std::string jsonText = json.Serialize(offer);
    engine::MemoryStream written;
    bson.Serialize(written, offer);
    // The mutator works on strings, and a std::string carries the zero bytes of BSON without being
    // cut short.
    const std::string bsonBytes(written.Bytes().begin(), written.Bytes().end());
    for (int round = 0; round < kRounds; ++round) {
        try {
            static_cast<void>(json.Deserialize<Offer>(mutator.Mutate(jsonText)));
        } catch (const engine::ContentException&) {
        }
        const std::string bytes = mutator.Mutate(bsonBytes);
        engine::MemoryStream input(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
        try {
            static_cast<void>(bson.Deserialize<Offer>(input));
        } catch (const engine::ContentException&) {
        }
        // Holds for both outcomes: the stream is closed whether the document was read or refused.
        EXPECT_TRUE(input.IsClosed());
        try {
            // Here the damage hits the base64 text around the document, so either layer may
            // object: the base64 with a FormatException, the BSON inside with a ContentException.
            // The string_view points to a temporary that lives until the end of this statement,
            // after the call has returned.
            static_cast<void>(
                bson.Deserialize<Offer>(std::string_view(mutator.Mutate(bson.Serialize(offer)))));
        } catch (const engine::ContentException&) {
        } catch (const engine::FormatException&) {
        }
    }
}

}  // namespace
}  // namespace Modules::General::test
