/*
 * Checks the integer or text that typed preference setters leave in the store, and what the
 * getters make of good, missing and damaged entries. Several tests write through CustomPreferences
 * and inspect through engine::Preferences, or the reverse, so that matching mistakes in a setter
 * and its getter do not cancel out. Dates are stored as a signed 64-bit decimal, with the ticks in
 * the low bits and the kind in the top two. The fixture opens a separate file for each test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/DateTime.h"
#include "engine/base/Log.h"
#include "engine/base/NumberText.h"
#include "engine/base/TimeSpan.h"
#include "game/GeneralPlugin/Runtime/Scripts/Storage/CustomPreferences.h"
#include "game/GeneralPlugin/Runtime/Scripts/Storage/StorageUtility.h"
#include "tests/game/GeneralPlugin/Runtime/Scripts/Storage/PreferencesTestSupport.h"

namespace Modules::General::test {
namespace {

using engine::DateTime;
using engine::DateTimeKind;

// Kind flags above the ticks: bit 62 marks UTC, bit 63 marks local time, and neither bit means
// unspecified. Dates in 2026 are about 6.4e17 ticks, far below 2^62, so adding a flag and or-ing
// it give the same number.
constexpr std::uint64_t kUtcBit = 1ULL << 62;
constexpr std::uint64_t kLocalBit = 1ULL << 63;

// The stored number is signed, so a value with bit 63 set, as local times have, is written with a
// minus sign.
std::string SignedText(std::uint64_t bits) {
    return std::to_string(static_cast<std::int64_t>(bits));
}

using CustomPreferencesTest = PreferencesFileTest;

TEST_F(CustomPreferencesTest, StoredFormsOfEachSetter) {
    struct Case {
        const char* what;
        std::function<void()> set;
        // Exactly one of the two expectations is filled per case; the empty one asserts that no
        // value of that type is found under the key.
        std::optional<int> storedInt;
        std::optional<std::string> storedText;
    };
    const Offer offer{"pack", 5, {1, 2}, {3, 4}};
    // 0.1 is kept with 17 significant digits so that it parses back to the same double. An enum
    // value is stored by name, and 9, which has no name in EnumNames, falls back to its number.
    // The object text follows the order of Offer's field list.
    const Case cases[] = {
        {"true", [] { CustomPreferences::SetBool("k", true); }, 1, std::nullopt},
        {"false", [] { CustomPreferences::SetBool("k", false); }, 0, std::nullopt},
        {"0.1", [] { CustomPreferences::SetDouble("k", 0.1); }, std::nullopt, "0.10000000000000001"},
        {"1e20", [] { CustomPreferences::SetDouble("k", 1e20); }, std::nullopt, "1E+20"},
        {"unspecified", [] { CustomPreferences::SetDateTime("k", DateTime(7)); }, std::nullopt, "7"},
        {"utc", [] { CustomPreferences::SetDateTime("k", DateTime(2026, 12, 26, DateTimeKind::Utc)); },
         std::nullopt, SignedText(DateTime(2026, 12, 26).Ticks() + kUtcBit)},
        {"enum", [] { CustomPreferences::SetEnumValue("k", Consent::Denied); }, std::nullopt, "Denied"},
        {"unnamed enum", [] { CustomPreferences::SetEnumValue("k", static_cast<Consent>(9)); }, std::nullopt,
         "9"},
        {"object", [&] { CustomPreferences::SetObjectValue("k", offer); }, std::nullopt,
         R"({"id":"pack","price":5,"tiers":[1,2],"window":{"from":3,"to":4}})"},
        {"null", [] { CustomPreferences::SetObjectValue("k", std::shared_ptr<Offer>()); }, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one key, so clearing the store keeps an entry left by one case from
        // being found by the next.
        engine::Preferences::DeleteAll();
        c.set();
        EXPECT_EQ(StoredInt("k"), c.storedInt);
        EXPECT_EQ(StoredText("k"), c.storedText);
    }
}

TEST_F(CustomPreferencesTest, ValuesReadBack) {
    CustomPreferences::SetDouble("d", 0.1);
    EXPECT_EQ(CustomPreferences::GetDouble("d"), 0.1);
    CustomPreferences::SetDouble("d", 1e20);
    EXPECT_EQ(CustomPreferences::GetDouble("d"), 1e20);

    // A stored 2 reads as false even when the default is true: the key exists, so the default is
    // not consulted.
    engine::Preferences::SetInt("b", 2);
    EXPECT_FALSE(CustomPreferences::GetBool("b"));
    EXPECT_FALSE(CustomPreferences::GetBool("b", true));

    CustomPreferences::SetEnumValue("e", Consent::Granted);
    EXPECT_EQ(CustomPreferences::GetEnumValue<Consent>("e"), Consent::Granted);
    // Numeric text is accepted for an enum as well as a name, so "2" becomes Denied.
    engine::Preferences::SetString("e", "2");
    EXPECT_EQ(CustomPreferences::GetEnumValue<Consent>("e"), Consent::Denied);

    const Offer offer{"pack", 5, {1, 2}, {3, 4}};
    CustomPreferences::SetObjectValue("o", offer);
    EXPECT_EQ(CustomPreferences::GetObjectValue<Offer>("o"), offer);
    // Storing a null pointer replaces the offer, so the read below gives the fallback and not the
    // record saved just before.
    CustomPreferences::SetObjectValue("o", std::shared_ptr<Offer>());
    const Offer fallback{"default", 1, {}, {}};
    EXPECT_EQ(CustomPreferences::GetObjectValue<Offer>("o", fallback), fallback);

    // The second reader takes comments and a number written as text.
    engine::Preferences::SetString("o", "{\"id\": \"x\" /* note */, \"price\": 3}");
    EXPECT_EQ(CustomPreferences::GetObjectValue<Offer>("o").price, 3);
    engine::Preferences::SetString("n", "\"42\"");
    EXPECT_EQ(CustomPreferences::GetObjectValue<int>("n"), 42);
}

TEST_F(CustomPreferencesTest, DoubleTextsAsTheParserTakesThem) {
    // Blanks around the number, group commas and a missing leading zero are accepted. Letters or a
    // second point give the default 9.0, and so does 1e400, which is beyond the largest double,
    // about 1.8e308.
    const std::pair<const char*, double> cases[] = {
        {" -1.5e3 ", -1500.0}, {"1,234.5", 1234.5}, {"+.5", 0.5},
        {"abc", 9.0},          {"1.5.5", 9.0},      {"1e400", 9.0},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        engine::Preferences::SetString("d", text);
        EXPECT_EQ(CustomPreferences::GetDouble("d", 9.0), expected);
    }
}

TEST_F(CustomPreferencesTest, DateTimesOfEveryKindAcrossZones) {
    for (const char* zone : {"Pacific/Kiritimati", "America/Los_Angeles", "UTC"}) {
        SCOPED_TRACE(zone);
        FixedZone fixed(zone);
        // 19:00 UTC on 1 July is 09:00 on 2 July in Kiritimati (+14) and 12:00 on 1 July in Los
        // Angeles (-7 in summer), so the local value differs by zone while the instant stays the
        // same.
        const DateTime utc(2026, 7, 1, 19, 0, 0, 0, DateTimeKind::Utc);
        const DateTime local = utc.ToLocalTime();
        CustomPreferences::SetDateTime("utc", utc);
        CustomPreferences::SetDateTime("local", local);
        CustomPreferences::SetDateTime("plain", DateTime(2026, 7, 1));
        // A local time is stored as its UTC ticks with the local flag, which is why the text does
        // not depend on the zone it was written in.
        EXPECT_EQ(StoredText("local"), SignedText(static_cast<std::uint64_t>(utc.Ticks()) | kLocalBit));

        // Reading happens in another zone than writing. The UTC and plain values must come back
        // unchanged, while the local one becomes Tokyo time, 04:00 on 2 July, and converts back to
        // the same UTC ticks. This object is destroyed before the outer one, so the zones unwind
        // in order.
        FixedZone other("Asia/Tokyo");
        EXPECT_EQ(CustomPreferences::GetDateTime("utc"), utc);
        EXPECT_EQ(CustomPreferences::GetDateTime("utc").Kind(), DateTimeKind::Utc);
        const DateTime readLocal = CustomPreferences::GetDateTime("local");
        EXPECT_EQ(readLocal.Kind(), DateTimeKind::Local);
        EXPECT_EQ(readLocal.ToUniversalTime().Ticks(), utc.Ticks());
        EXPECT_EQ(CustomPreferences::GetDateTime("plain").Ticks(), DateTime(2026, 7, 1).Ticks());
        EXPECT_EQ(CustomPreferences::GetDateTime("plain").Kind(), DateTimeKind::Unspecified);
    }
}

TEST_F(CustomPreferencesTest, LocalTimeBeforeTheFirstUtcDayWrapsAndReadsBackAsTheSameInstant) {
    const std::int64_t hour = engine::TimeSpan::TicksPerHour;
    {
        // POSIX zone texts count hours west of Greenwich, so "<+14>-14" is a zone 14 hours ahead
        // of UTC.
        FixedZone plus14("<+14>-14");
        CustomPreferences::SetDateTime("k", DateTime(5 * hour, DateTimeKind::Local));
    }
    // 05:00 on the first day at +14 is 9 hours before tick zero. The negative count wraps to 2^62
    // - 9h, which leaves bit 62 clear, so the entry still reads as local. At +12 the reader gets
    // -9 + 12 = 3 hours.
    EXPECT_EQ(StoredText("k"), SignedText((kUtcBit - 9 * hour) | kLocalBit));
    FixedZone plus12("<+12>-12");
    const DateTime read = CustomPreferences::GetDateTime("k");
    EXPECT_EQ(read.Kind(), DateTimeKind::Local);
    EXPECT_EQ(read.Ticks(), 3 * hour);
}

TEST_F(CustomPreferencesTest, MissingKeysGiveTheDefaults) {
    EXPECT_FALSE(CustomPreferences::GetBool("none"));
    EXPECT_TRUE(CustomPreferences::GetBool("none", true));
    EXPECT_EQ(CustomPreferences::GetInt("none"), 0);
    EXPECT_EQ(CustomPreferences::GetInt("none", 4), 4);
    EXPECT_EQ(CustomPreferences::GetFloat("none"), 0.0f);
    EXPECT_EQ(CustomPreferences::GetDouble("none"), 0.0);
    EXPECT_EQ(CustomPreferences::GetDouble("none", 2.5), 2.5);
    EXPECT_EQ(CustomPreferences::GetString("none"), "");
    EXPECT_EQ(CustomPreferences::GetString("none", "x"), "x");
    EXPECT_EQ(CustomPreferences::GetDateTime("none").Ticks(), 0);
    EXPECT_EQ(CustomPreferences::GetDateTime("none").Kind(), DateTimeKind::Unspecified);
    EXPECT_EQ(CustomPreferences::GetEnumValue<Consent>("none"), Consent::Unknown);
    EXPECT_EQ(CustomPreferences::GetEnumValue("none", Consent::Granted), Consent::Granted);
    EXPECT_EQ(CustomPreferences::GetObjectValue<Offer>("none"), Offer{});
    // Reading with a default does not store it: the key is still absent after the getters above.
    EXPECT_FALSE(CustomPreferences::HasKey("none"));
}

TEST_F(CustomPreferencesTest, DamagedTextsGiveTheDefaultWithAWarningAndStayStored) {
    const DateTime fallback(2020, 1, 1);
    // Three kinds of bad date: not a number, too large for 64 bits, and 2^62 - 1, which fits and
    // has no kind flag but lies beyond the ticks of a valid date.
    const std::pair<const char*, const char*> dates[] = {
        {"date", "yesterday"}, {"date", "99999999999999999999"}, {"date", "4611686018427387903"}};
    for (const auto& [key, text] : dates) {
        SCOPED_TRACE(text);
        engine::Preferences::SetString(key, text);
        // Each text gets a fresh capture, so a warning from an earlier one cannot satisfy the
        // check.
        engine::ScopedLogCapture log;
        EXPECT_EQ(CustomPreferences::GetDateTime(key, fallback), fallback);
        EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "\"date\""));
        EXPECT_EQ(StoredText(key), text);
    }
    // Enum names match by case, so "granted" is not Granted, and a price that is not a number
    // leaves the returned price at 0.
    engine::Preferences::SetString("enum", "granted");
    engine::Preferences::SetString("object", "{\"price\": \"cheap\"}");
    engine::ScopedLogCapture log;
    EXPECT_EQ(CustomPreferences::GetEnumValue("enum", Consent::Denied), Consent::Denied);
    EXPECT_EQ(CustomPreferences::GetObjectValue<Offer>("object").price, 0);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "\"enum\""));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "\"object\""));
    EXPECT_EQ(StoredText("enum"), "granted");
}

TEST_F(CustomPreferencesTest, StorageUtilityWritesThroughThePreferenceStore) {
    StorageUtility::Instance().Save("s", "v");
    EXPECT_EQ(CustomPreferences::GetString("s"), "v");
    EXPECT_EQ(StorageUtility::Instance().Load("s"), "v");
    EXPECT_EQ(StorageUtility::Instance().Load("none"), "");
    // Save on StorageUtility leaves the change pending until CustomPreferences::Save, whereas
    // Remove below leaves nothing pending.
    EXPECT_TRUE(engine::Preferences::Store().HasUnsavedChanges());
    CustomPreferences::Save();
    EXPECT_FALSE(engine::Preferences::Store().HasUnsavedChanges());
    StorageUtility::Instance().Remove("s");
    EXPECT_FALSE(CustomPreferences::HasKey("s"));
    EXPECT_FALSE(engine::Preferences::Store().HasUnsavedChanges());
}

}  // namespace
}  // namespace Modules::General::test
