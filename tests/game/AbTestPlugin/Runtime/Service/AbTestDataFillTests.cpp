/*
 * Pins down how JSON values are copied into data records. A game record lists its writable members
 * in ReadFields and is bound once by type before the first Fill; the SDK records are filled here
 * without such a call. Fill changes only members whose key is present with a fitting value, so
 * whatever a record held before the call shows through everywhere else. The tests therefore start
 * from values that differ from those in the JSON.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "game/AbTestPlugin/Runtime/Service/AbTestDataBinding.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/ModulesSamplingAbTestData.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/RemoteAvailabilityAbTestData.h"
#include "game/GeneralPlugin/Runtime/Scripts/InAppUpdate/InAppUpdateAbTestData.h"

namespace {

// A record as the game declares one: writable members through ReadFields, plus one it never reads.
class FillRecord : public Modules::General::Abstraction::IAbTestData {
public:
    int level = 1;
    std::vector<std::string> words{"a", "b", "c"};
    bool enabled = true;
    // Left out of ReadFields, so a matching JSON key must not reach it.
    std::vector<std::string> readOnly{"kept"};

    template <class Reader>
    void ReadFields(Reader& reader) {
        // The reader receives the JSON key and a reference to the member, so the key may differ
        // from the member's name, as minLevel does from level.
        reader.Field("minLevel", level);
        reader.Field("keywords", words);
        reader.Field("isEnabled", enabled);
    }
};

TEST(AbTestDataFillTests, NamesIgnoreCaseListsReplaceAndBadValuesAreSkipped) {
    AbTest::AbTestDataBinding::BindRecord<FillRecord>();
    engine::ScopedLogCapture capture;
    FillRecord record;
    // One object covers the separate cases: a key in other letter case, a shorter list, a string
    // where a boolean belongs, a key for an unlisted member and a key that nothing knows.
    AbTest::AbTestDataBinding::Fill(
        record, engine::Json::parse(R"({"MINLEVEL": 7, "keywords": ["x"], "isEnabled": "yes",
                                         "readOnly": ["changed"], "unknown": 3})"));
    EXPECT_EQ(record.level, 7) << "names match ignoring case";
    EXPECT_EQ(record.words, std::vector<std::string>{"x"}) << "a list is replaced, never merged";
    EXPECT_TRUE(record.enabled) << "a value of the wrong kind keeps the member";
    EXPECT_EQ(record.readOnly, std::vector<std::string>{"kept"});
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Warning, "isEnabled"));
    EXPECT_FALSE(capture->Contains("yes")) << "the value is never logged";

    // The record is reused on purpose: it holds 7 from the first fill, so a reset to the default
    // of 1 would be noticed.
    AbTest::AbTestDataBinding::Fill(record, engine::Json::parse(R"({"minLevel": null})"));
    EXPECT_EQ(record.level, 7) << "null and absent keys keep the value";
}

TEST(AbTestDataFillTests, SdkRecordsTakeTheirKeys) {
    namespace Abstraction = Modules::General::Abstraction;
    // M1 sets only the percent and M2 only the events, so each shows which half comes from the
    // JSON and which from the defaults: M1 keeps the default event list, M2 the default 95
    // percent.
    Abstraction::ModulesSamplingAbTestData sampling;
    AbTest::AbTestDataBinding::Fill(sampling, engine::Json::parse(R"({"isSamplingMigrationAllowed": true,
        "SamplingTestDataPerModule": {"M1": {"SamplingDropPercent": 10}, "M2": {"samplingDropEvents": ["e"]}}})"));
    EXPECT_TRUE(sampling.IsSamplingMigrationAllowed());
    const auto& modules = sampling.SamplingTestDataPerModule();
    ASSERT_EQ(modules.Count(), 2u) << "the configured map replaces the default one";
    EXPECT_EQ(modules["M1"]->SamplingDropPercent(), 10);
    EXPECT_EQ(modules["M1"]->SamplingDropEvents(), Abstraction::SamplingAbTestData().SamplingDropEvents())
        << "a module starts from the defaults";
    EXPECT_EQ(modules["M2"]->SamplingDropPercent(), 95);
    EXPECT_EQ(modules["M2"]->SamplingDropEvents(), std::vector<std::string>{"e"});

    Abstraction::RemoteAvailabilityAbTestData availability;
    Modules::General::InAppUpdate::InAppUpdateAbTestData update;
    // One JSON object serves two unrelated records; each takes the keys it knows and passes over
    // the other's.
    const auto values = engine::Json::parse(
        R"({"IsApplicationEnabled": false, "IsSoftUpdateEnabled": true, "ForcedUpdateVersion": "2.1"})");
    AbTest::AbTestDataBinding::Fill(availability, values);
    AbTest::AbTestDataBinding::Fill(update, values);
    EXPECT_FALSE(availability.IsApplicationEnabled());
    // The JSON has no such key, so this is the record's own default.
    EXPECT_TRUE(availability.IsAppsflyerInitializationEnabled());
    EXPECT_TRUE(update.IsSoftUpdateEnabled);
    EXPECT_EQ(update.ForcedUpdateVersion, std::optional<std::string>("2.1"));
}

}  // namespace
