/*
 * Runs the parsers for server time, store pages, version text, place data and entity tags on
 * thousands of damaged copies of good input. Each test makes its own mutator, damages a
 * well-formed sample in a loop and hands the result straight to the parser. Most parsers may
 * answer with nothing, so the checks apply to what they do return. A crash or an escaping
 * exception fails a test just as a broken rule does.
 */
#include <gtest/gtest.h>

#include "engine/base/Json.h"
#include "game/GeneralPlugin/Runtime/Scripts/Geo/GeoService.h"
#include "game/GeneralPlugin/Runtime/Scripts/Geo/PlaceResponse.h"
#include "game/GeneralPlugin/Runtime/Scripts/InAppUpdate/InAppUpdateChecker.h"
#include "game/GeneralPlugin/Runtime/Scripts/Utilities/CheckServerTimeService.h"
#include "game/HttpPlugin/Runtime/HttpEntityTag.h"
#include "tests/support/TextMutator.h"

namespace NetworkTesting {
namespace {

using Modules::General::InAppUpdate::InAppUpdateChecker;
using Modules::General::Utilities::CheckServerTimeService;

constexpr int Rounds = 3000;

// Damaged server answers go through the real parsers: each ends in a value that obeys the rules,
// or in nothing; none raises or reads out of bounds (the sanitizer build checks the latter).
TEST(NetworkParserMutation, ServerTimeBodies) {
    TobbleTestSupport::TextMutator mutator(37001);
    std::string body = "\"2026-06-15T12:30:45.250Z\"";
    for (int i = 0; i < Rounds; ++i) {
        const std::string damaged = mutator.Mutate(body);
        // With exceptions switched off, text that does not parse gives a value that is not a
        // string, so the round goes on without reaching the time parser.
        const engine::Json value = engine::Json::parse(damaged, nullptr, false);
        if (value.is_string()) {
            if (auto time = CheckServerTimeService::ParseServerTime(value.get_ref<const std::string&>())) {
                EXPECT_GE(time->Year(), 2000);
                EXPECT_LT(time->Year(), 2100);
            }
        }
        if (i % 50 == 0) {
            body = "\"2026-06-15T12:30:45.250Z\"";
        }
    }
}

TEST(NetworkParserMutation, StorePagesAndVersionTexts) {
    TobbleTestSupport::TextMutator mutator(37002);
    const std::string page = "<script>AF_init([[[\"1.4.2\"]],[[[33]]]]);</script>";
    for (int i = 0; i < Rounds; ++i) {
        const std::string damaged = mutator.Mutate(page);
        if (auto version = InAppUpdateChecker::GetVersion(damaged)) {
            // Text taken from a page must be accepted by the version parser too, or a later
            // comparison would have nothing to work with. The undamaged page holds "1.4.2", which
            // is five characters.
            EXPECT_TRUE(InAppUpdateChecker::ParseVersion(version)) << *version;
            EXPECT_LE(version->size(), 11u);
        }
        const auto parsed = InAppUpdateChecker::ParseVersion(mutator.Mutate("1.20.3.4"));
        if (parsed) {
            EXPECT_GE(parsed->Major, 0);
        }
    }
}

TEST(NetworkParserMutation, GeoBodiesAndEntityTags) {
    TobbleTestSupport::TextMutator mutator(37003);
    const std::string body =
        R"({"status":1,"place":{"address":{"city":"Paris","country":"France","country_code":"fr","postcode":"75001","state":"IDF"},"latitude":48.85,"longitude":2.35}})";
    for (int i = 0; i < Rounds; ++i) {
        if (auto place = Modules::Utilities::PlaceResponse::Parse(mutator.Mutate(body))) {
            EXPECT_LE(static_cast<int>(place->status), 2);
            // A place may carry a damaged country code, so the length rule is tested just for
            // codes that IsCountryCode accepts.
            if (place->countryCode && Modules::Utilities::GeoService::IsCountryCode(*place->countryCode)) {
                EXPECT_EQ(place->countryCode->size(), 2u);
            }
        }
        const std::string tag = Http::HttpEntityTag::ForRequest(mutator.Mutate("\"v1\""));
        // Even a badly damaged tag must give some text for the request.
        EXPECT_FALSE(tag.empty());
    }
}

}  // namespace
}  // namespace NetworkTesting
