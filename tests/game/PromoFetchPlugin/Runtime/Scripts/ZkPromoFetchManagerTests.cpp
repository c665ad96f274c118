/*
 * Checks ZkPromoFetchManager against a scripted Android side: that the link request is not
 * repeated, how the active unit is parsed from the JSON text it returns, and which arguments a
 * visit carries. Calls are counted by method name through the fixture's virtual machine, while
 * side->Peripherals() supplies the unit text and keeps the visits. The manager is used through
 * static calls, and TearDown drops the shared game state before the base fixture goes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "game/PromoFetchPlugin/Runtime/Scripts/ZkPromoFetchManager.h"
#include "game/PromoFetchPlugin/Runtime/Scripts/ZkPromoFetchSettings.h"
#include "game/Scripts/Basement/State/GameState.h"
#include "tests/game/GeneralPlugin/Runtime/ZkScripts/NativeBridgeFixture.h"

namespace {

using Modules::PromoFetch::ZkPromo;
using Modules::PromoFetch::ZkPromoFetchManager;
using Modules::PromoFetch::ZkPromoFetchSettings;
using Modules::PromoFetch::ZkPromoType;
using Modules::PromoFetch::ZkPromoVisitType;

class ZkPromoFetchManagerTest : public NativeBridgeTesting::NativeBridgeFixture {
protected:
    void SetUp() override { NativeBridgeFixture::SetUp(); }
    void TearDown() override {
        Basement::GameState::Forget();
        NativeBridgeFixture::TearDown();
    }
    std::size_t Calls(const std::string& method) { return Vm().CallsOf(method).size(); }
};

TEST_F(ZkPromoFetchManagerTest, TheLinkRequestGoesOutOncePerRun) {
    ZkPromoFetchManager::Initialize();
    ZkPromoFetchManager::Initialize();
    EXPECT_TRUE(ZkPromoFetchManager::IsInitialized());
    EXPECT_EQ(Calls(ZkPromoFetchManager::METHOD_LINKS_REQUEST), 1U);
}

TEST_F(ZkPromoFetchManagerTest, UnitsReadFromTheAndroidSide) {
    struct Case {
        // nullopt is a null string from the Android side, as distinct from an empty one; both must
        // give the default unit.
        std::optional<std::string> text;
        std::string url;
        ZkPromoType type;
    };
    // Text that cannot be read as a complete unit gives an empty address and Like. A type of 9
    // drops the address too, although that address is well formed: the unit is taken whole or not
    // at all.
    for (const auto& c : std::vector<Case>{
             {std::nullopt, "", ZkPromoType::Like},
             {"", "", ZkPromoType::Like},
             {R"({"promoURL":"https://a.example/p","promoType":2})", "https://a.example/p",
              ZkPromoType::Subscription},
             {R"({"promoURL":"https://a.example/p","promoType":1})", "https://a.example/p",
              ZkPromoType::Comment},
             {R"({"promoURL":"https://a.example/p","promoType":9})", "", ZkPromoType::Like},
             {R"({"promoURL":5})", "", ZkPromoType::Like},
             {"not json", "", ZkPromoType::Like},
             {"[1,2]", "", ZkPromoType::Like},
         }) {
        side->Peripherals().SetActivePromoUnit(c.text);
        const auto unit = ZkPromoFetchManager::PromoFetcherActiveUnit(
            ZkPromoFetchManager::PLACEMENT_PERIODICAL_SHOW, ZkPromo::PriorityPromo);
        EXPECT_EQ(unit.promoURL, c.url) << c.text.value_or("<null>");
        EXPECT_EQ(unit.promoType, c.type) << c.text.value_or("<null>");
    }
}

TEST_F(ZkPromoFetchManagerTest, VisitsCarryTheConfigurationAddressAndTheirKinds) {
    ZkPromoFetchManager::VisitActiveUnit(ZkPromoVisitType::Skipped, "periodical_show",
                                         ZkPromo::PriorityPromo);
    const auto visits = side->Peripherals().PromoVisits();
    ASSERT_EQ(visits.size(), 1U);
    ASSERT_EQ(visits[0].size(), 5U);
    // Arguments are checked by position, 3 being the placement passed above; 1 is left unchecked.
    // std::get also fails the test when an argument has another type.
    EXPECT_EQ(std::get<std::string>(visits[0][0]), ZkPromoFetchSettings::PriorityPromoUri());
    EXPECT_EQ(std::get<std::int32_t>(visits[0][2]), 1);
    EXPECT_EQ(std::get<std::string>(visits[0][3]), "periodical_show");
    EXPECT_EQ(std::get<std::int32_t>(visits[0][4]), 0);
}

}  // namespace
