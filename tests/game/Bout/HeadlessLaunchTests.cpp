#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Json.h"
#include "engine/platform/analytics/UsageAnalytics.h"
#include "game/AdjustPlugin/Runtime/Scripts/ZkAdjustManager.h"
#include "game/FirebasePlugin/Runtime/Scripts/FirebaseManager.h"
#include "game/MaxPlugin/Runtime/Scripts/Privacy/MaxPrivacyService.h"
#include "tests/game/Bout/BootedGameFixture.h"

namespace BoutTests {
namespace {

// The lines of one of the stand-ins' JSON-lines files (damaged or torn lines left out).
std::vector<engine::Json> JsonLines(const std::filesystem::path& path) {
    std::vector<engine::Json> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        auto json = engine::Json::parse(line, nullptr, false);
        if (!json.is_discarded()) {
            lines.push_back(std::move(json));
        }
    }
    return lines;
}

class HeadlessLaunchTest : public BootedGameFixture {
protected:
    std::filesystem::path Platform(const char* file) const { return folder / "data" / "platform" / file; }
    bool AnalyticsHas(const std::string& name) const {
        for (const auto& line : JsonLines(Platform("analytics_events.jsonl"))) {
            if (line.value("name", "") == name) {
                return true;
            }
        }
        return false;
    }
    bool AttributionTracked(const std::string& token) const {
        for (const auto& line : JsonLines(Platform("attribution_events.jsonl"))) {
            if (line.value("call", "") == "TrackEvent" && line.value("token", "") == token) {
                return true;
            }
        }
        return false;
    }
};

// The consent step, not a blanket consent, lets the back-ends collect: the desktop stand-in places
// the user outside the regulated region, so both receivers are told true before the analytics
// processor starts, and the first session reaches both stand-ins' files.
TEST_F(HeadlessLaunchTest, TheConsentStepLetsTheFirstSessionReachBothStandInsFiles) {
    Boot();
    ASSERT_TRUE(RunUntil(
        [this] {
            const std::string token =
                Modules::Adjust::ZkAdjustManager::GetEventTokenByEventName("session_start");
            return !token.empty() && AnalyticsHas("session_start") && AttributionTracked(token);
        },
        20.0))
        << "no session_start in the stand-ins' files";
    auto* privacy = Modules::Max::MaxPrivacyService::InstanceIfExist();
    ASSERT_NE(privacy, nullptr) << "the queue's copy of the template is the singleton";
    EXPECT_EQ(Modules::General::Services::PrivacyManager().get(),
              static_cast<Modules::General::Abstraction::IPrivacyManager*>(privacy))
        << "registered, so the analytics group hands out no consent of its own";
    EXPECT_EQ(privacy->ConsentFlowUserGeography(), engine::ConsentFlowUserGeography::Other);
    EXPECT_TRUE(Modules::Firebase::FirebaseManager::IsConsentSpecified());
    EXPECT_TRUE(Modules::Adjust::ZkAdjustManager::IsConsentSpecified());
    EXPECT_TRUE(engine::UsageAnalytics::IsEnabled());
    EXPECT_TRUE(phone->Mediation()->IsInitialized());
    EXPECT_FALSE(Modules::Max::MaxPrivacyService::IsFirstCmpPopupShown()) << "no window outside the region";
    bool consented = false;
    for (const auto& line : JsonLines(Platform("attribution_events.jsonl"))) {
        if (line.value("call", "") == "TrackMeasurementConsent") {
            consented = line.value("consent", false);
        }
    }
    EXPECT_TRUE(consented) << "the attribution back-end was told the user's consent";
}

}  // namespace
}  // namespace BoutTests
