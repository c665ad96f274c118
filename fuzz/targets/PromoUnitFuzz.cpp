// Promo units as the Android side answers them: any text reads as a unit whose type is one of the
// promo types, and a text that is not a unit gives the empty unit.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "game/PromoFetchPlugin/Runtime/Scripts/ZkPromoFetchManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Modules::PromoFetch::ZkPromoType;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto unit = Modules::PromoFetch::ZkPromoFetchManager::CollectPromoUnitFromAndroid(text);
    const int type = static_cast<int>(unit.promoType);
    FUZZ_CHECK(type >= 0 && type <= 2, "a promo type outside the enumeration");
    if (text.find("promoType") == std::string::npos) {
        FUZZ_CHECK(unit.promoType == ZkPromoType::Like, "a type the unit did not name");
    }
    return 0;
}
