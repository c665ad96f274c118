/*
 * Feeds promotion JSON to AdSourcesConfiguration and checks what comes out: which ad types it
 * affects, which ad data it builds and in what order its queue hands ads out. The helpers below
 * assemble the JSON as text, so a test states just the fields it cares about. From there each test
 * goes configuration, Interstitial(), CreateAdImpressionQueue(), GetNextItem(). The queue keeps
 * its position between picks, and the list of installed games is shared state on the fixture's
 * side object, so the order of statements in the waterfall test matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/CrosspromoPlugin/Runtime/Scripts/Data/AdSourcesConfiguration.h"
#include "tests/game/GeneralPlugin/Runtime/ZkScripts/NativeBridgeFixture.h"

namespace {

using namespace Modules::CrossPromo;

// Installed-app checks go to the Android side's stand-in.
class AdSourcesConfigurationTest : public NativeBridgeTesting::NativeBridgeFixture {
protected:
    template <class T>
    static std::vector<std::string> Names(IAdImpressionQueue<T>& queue, int picks) {
        // Every call moves the queue on, so a second call continues where the first stopped. A
        // pick that yields nothing is written as "-", which keeps the result exactly as long as
        // the number of picks.
        std::vector<std::string> names;
        for (int i = 0; i < picks; ++i) {
            const auto item = queue.GetNextItem();
            names.push_back(item ? item->AppName() : "-");
        }
        return names;
    }
};

std::string Promotion(const std::string& name, int priority, const std::string& arts,
                      const std::string& bundle = "") {
    // The arts text is pasted in unquoted and must be a complete JSON array; name and bundle are
    // not escaped. Promotion("A", 1, "[]", "b") gives {"AppName": "A", "AppBundleId": "b",
    // "Priority": 1, "Arts": []}.
    return R"({"AppName": ")" + name + R"(", "AppBundleId": ")" + bundle + R"(", "Priority": )" +
           std::to_string(priority) + R"(, "Arts": )" + arts + "}";
}

const std::string Video =
    R"({"ContentType": "VIDEO", "PortraitUrl": "http://h/v.mp4", "LandscapeUrl": "http://h/l.mp4",
        "PortraitContentName": "pv", "Text": "Try it"})";
const std::string Image = R"({"ContentType": "IMAGE", "PortraitUrl": "http://h/b.jpg"})";

TEST_F(AdSourcesConfigurationTest, PromotionsBecomeTheAdDataOfTheirSources) {
    // The affected list is compared as a vector, so its order counts: Interstitial comes before
    // InGameVideo even where the document names the window source first.
    struct Case {
        const char* what;
        std::string json;
        std::vector<AdType> affected;
    };
    // Source names match in any letter case, as "both kinds" shows, but content types do not:
    // "video" is ignored. A window promotion whose first art is an image yields nothing, although
    // a video follows it. One promotion without Arts discards the whole document, including the
    // valid interstitial beside it. Broken JSON and null entries must give an empty configuration
    // rather than an exception.
    const std::vector<Case> cases{
        {"empty document",
         R"({"DEFAULT":[], "CONTEXT":[], "xPromo_Window":[], "xPromo_Inter":[], "xPromo_Cord":[]})",
         {}},
        {"not JSON", "{", {}},
        {"video only",
         R"({"xPromo_Inter": [)" + Promotion("A", 1, "[" + Video + "]") + "]}",
         {AdType::Interstitial}},
        {"unknown types only",
         R"({"xPromo_Inter": [)" + Promotion("A", 1, R"([{"ContentType": "GIF"}])") + "]}",
         {}},
        {"lower case",
         R"({"xPromo_Inter": [)" + Promotion("A", 1, R"([{"ContentType": "video"}])") + "]}",
         {}},
        {"in-game image then video",
         R"({"xPromo_Window": [)" + Promotion("A", 1, "[" + Image + "," + Video + "]") + "]}",
         {}},
        {"both kinds",
         R"({"XPROMO_WINDOW": [)" + Promotion("W", 1, "[" + Video + "]") + R"(], "xpromo_inter": [)" +
             Promotion("I", 1, "[" + Image + "]") + "]}",
         {AdType::Interstitial, AdType::InGameVideo}},
        {"no Arts empties everything",
         R"({"xPromo_Inter": [)" + Promotion("I", 1, "[" + Image + "]") +
             R"(], "xPromo_Window": [{"AppName": "W"}]})",
         {}},
        {"an empty promotion entry", R"({"xPromo_Inter": [null]})", {}},
        {"an empty art entry", R"({"xPromo_Inter": [)" + Promotion("I", 1, "[null]") + "]}", {}},
    };
    for (const auto& c : cases) {
        const AdSourcesConfiguration configuration(c.json);
        EXPECT_EQ(configuration.AffectedAdTypes(), c.affected) << c.what;
        // Interstitial() has to be null exactly when the type is not listed, so callers may use
        // either as the test for an ad.
        EXPECT_EQ(configuration.Interstitial() != nullptr,
                  std::find(c.affected.begin(), c.affected.end(), AdType::Interstitial) != c.affected.end())
            << c.what;
    }

    // A video-only interstitial: the video's fields and description, empty banner and playable.
    AdSourcesConfiguration videoOnly(R"({"xPromo_Inter": [)" + Promotion("A", 1, "[" + Video + "]") + "]}");
    // The queue is a temporary that ends with this statement, so the ad must stay valid without
    // it.
    const auto ad = videoOnly.Interstitial()->CreateAdImpressionQueue()->GetNextItem();
    ASSERT_NE(ad, nullptr);
    EXPECT_EQ(ad->AppName(), "A");
    EXPECT_EQ(ad->AppDescription(), "Try it");
    EXPECT_EQ(ad->VideoPortraitUrl(), "http://h/v.mp4");
    EXPECT_EQ(ad->VideoLandscapeUrl(), "http://h/l.mp4");
    EXPECT_EQ(ad->PortraitContentName(), "pv");
    EXPECT_EQ(ad->BannerPortraitUrl(), "");
    EXPECT_EQ(ad->PlayableAdPortraitUrl(), "");
}

// Priorities 3, 1, 3 queue as 1, 3, 3 (the two 3s in document order); the queue is a ring that
// skips installed games at every pick, and a refresh keeps the position modulo the new count.
TEST_F(AdSourcesConfigurationTest, TheWaterfallIsARingByPriorityThatSkipsInstalledGames) {
    AdSourcesConfiguration configuration(R"({"xPromo_Inter": [)" + Promotion("first3", 3, "[" + Image + "]") +
                                         "," + Promotion("one", 1, "[" + Image + "]", "com.x.one") + "," +
                                         Promotion("second3", 3, "[" + Image + "]", "com.x.two") + "]}");
    auto queue = configuration.Interstitial()->CreateAdImpressionQueue();
    // Four picks from three items show the wrap: the fourth returns to index 0, where the next
    // check starts.
    EXPECT_EQ(Names(*queue, 4), (std::vector<std::string>{"one", "first3", "second3", "one"}));

    // Installing "one" after the queue was built still counts, because the check runs at pick
    // time: indices 1 and 2 follow, index 0 is passed over, then 1 again.
    side->Peripherals().SetInstalledApplications({"com.x.one"});
    EXPECT_EQ(Names(*queue, 3), (std::vector<std::string>{"first3", "second3", "first3"}));

    auto all = configuration.Interstitial()->CreateAdImpressionQueue();
    // Count() includes installed games; they are skipped when picking, not removed from the list.
    EXPECT_EQ(all->Count(), 3) << "sorted once, the same list";
    side->Peripherals().SetInstalledApplications({"com.x.one", "com.x.two"});
    AdSourcesConfiguration installed(R"({"xPromo_Inter": [)" +
                                     Promotion("a", 1, "[" + Image + "]", "com.x.one") + "," +
                                     Promotion("b", 2, "[" + Image + "]", "com.x.two") + "]}");
    // With every item installed the pick must give up after going round instead of looping
    // forever, and the index then reads -1.
    auto none = installed.Interstitial()->CreateAdImpressionQueue();
    EXPECT_EQ(none->GetNextItem(), nullptr);
    EXPECT_EQ(dynamic_cast<AdImpressionWaterfall<IInterstitialAdData>&>(*none).CurrentIndex(), -1);

    // Five items, last handed out at index 4, refreshed with three: 4 mod 3 = 1, next pick index 2.
    side->Peripherals().SetInstalledApplications({});
    std::string five = R"({"xPromo_Inter": [)";
    for (int i = 0; i < 5; ++i) {
        // Priority equals the loop index, so the sorted order is p0 to p4 and the fifth pick below
        // ends at index 4.
        five += (i ? "," : "") + Promotion("p" + std::to_string(i), i, "[" + Image + "]");
    }
    AdSourcesConfiguration fiveConfiguration(five + "]}");
    auto waterfall = fiveConfiguration.Interstitial()->CreateAdImpressionQueue();
    Names(*waterfall, 5);
    AdSourcesConfiguration three(R"({"xPromo_Inter": [)" + Promotion("q0", 0, "[" + Image + "]") + "," +
                                 Promotion("q1", 1, "[" + Image + "]") + "," +
                                 Promotion("q2", 2, "[" + Image + "]") + "]}");
    waterfall->RefreshQueue(*three.Interstitial()->CreateAdImpressionQueue());
    // Index 2 is "q2", and the pick after it wraps to index 0, "q0".
    EXPECT_EQ(Names(*waterfall, 2), (std::vector<std::string>{"q2", "q0"}));
}

}  // namespace
