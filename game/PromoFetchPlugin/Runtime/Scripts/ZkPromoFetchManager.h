#pragma once

#include <string>

#include "engine/base/Type.h"
#include "game/PromoFetchPlugin/Runtime/Scripts/ZkPromoFetcherUnit.h"

namespace Modules::PromoFetch {

// The bridge to the Android side's promo-configuration component: starts the link request once per
// run, reads the live promo unit of a placement and reports the player's visit. The calls are
// synchronous on the calling thread. The token is never logged.
class ZkPromoFetchManager {
public:
    static constexpr const char* PLACEMENT_PERIODICAL_SHOW = "periodical_show";
    static constexpr const char* METHOD_LINKS_REQUEST = "ZkPromoFetcherLinksRequest";
    static constexpr const char* METHOD_ACTIVE_UNIT = "ZkPromoFetcherActiveUnit";
    static constexpr const char* METHOD_VISIT_ACTIVE_UNIT = "ZkPromoFetcherVisitActiveUnit";

    static bool IsInitialized();
    // The link request, on the first call of the run only.
    static void Initialize();
    static ZkPromoFetcherUnit PromoFetcherActiveUnit(const std::string& placement, ZkPromo promo);
    static void VisitActiveUnit(ZkPromoVisitType visitType, const std::string& placement, ZkPromo promo);
    // A unit text that is not a JSON object of the expected members, or has a type outside the
    // enumeration, gives the empty unit (logged).
    static ZkPromoFetcherUnit CollectPromoUnitFromAndroid(const std::string& text);

    static void Reset();
};

}  // namespace Modules::PromoFetch

ENGINE_REGISTER_TYPE(Modules::PromoFetch::ZkPromoFetchManager, "Modules.PromoFetch", "ZkPromoFetchManager");
