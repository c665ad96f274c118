/*
 * Holds advertising values with built-in defaults and ties each to a named field for reading and
 * writing. ReadFields and WriteFields both go through the private Fields template, so a field
 * added there serves both directions, while ToString has its own list.
 */
#pragma once

#include <string>

#include "engine/base/Type.h"
#include "engine/storage/ContentWriter.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAbTestData.h"

namespace AbTest::Demo::V2 {

// The example's test data: a few advertising figures and switches a game might tune remotely.
class GameTestData final : public Modules::General::Abstraction::IAbTestData {
public:
    // A new object holds these values until a reader or a caller changes them.
    int MinLevelForInterstitialShowing = 4;
    int MatchesBetweenInterstitials = 3;
    int DelayBetweenInterstitials = 60;
    int MinLevelForBannerShowing = 2;
    bool AllowsInterstitialAfterResult = false;
    bool AllowsInterstitialAfterBackground = false;
    bool AllowsInactivityInterstitial = false;

    template <class Reader>
    void ReadFields(Reader& reader) {
        Fields(reader, *this);
    }
    // Self deduces to a const type here, so the writer receives const references; in ReadFields it
    // is non-const and the reader can assign.
    void WriteFields(engine::ContentWriter& writer) const { Fields(writer, *this); }

    // One "Name = value" line per field, in declaration order.
    std::string ToString() const;

private:
    // The one field list both directions use.
    template <class Io, class Self>
    static void Fields(Io& io, Self& self) {
        io.Field("MinLevelForInterstitialShowing", self.MinLevelForInterstitialShowing);
        io.Field("MatchesBetweenInterstitials", self.MatchesBetweenInterstitials);
        io.Field("DelayBetweenInterstitials", self.DelayBetweenInterstitials);
        io.Field("MinLevelForBannerShowing", self.MinLevelForBannerShowing);
        // The keys of the three switches are not their member names. A member can be renamed
        // freely, but a changed key no longer matches data written under the old one.
        io.Field("isNeedShowInterstitialAfterResult", self.AllowsInterstitialAfterResult);
        io.Field("isNeedShowInterstitialAfterBackground", self.AllowsInterstitialAfterBackground);
        io.Field("isNeedShowInactivityInterstitial", self.AllowsInactivityInterstitial);
    }
};

}  // namespace AbTest::Demo::V2

ENGINE_REGISTER_TYPE(AbTest::Demo::V2::GameTestData, "AbTest.Demo.V2", "GameTestData",
                     Modules::General::Abstraction::IAbTestData);
