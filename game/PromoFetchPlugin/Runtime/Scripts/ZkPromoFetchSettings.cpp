#include "game/PromoFetchPlugin/Runtime/Scripts/ZkPromoFetchSettings.h"

#include "engine/storage/SettingsRegistry.h"

#ifndef TOBBLE_PROMO_SERVER
#define TOBBLE_PROMO_SERVER ""
#endif

namespace Modules::PromoFetch {

void ZkPromoFetchSettings::RegisterSettings() {
    engine::SettingsRegistry::Register<ZkPromoFetchSettings>("ZkPromoFetchSettings");
}

std::string ZkPromoFetchSettings::ServerUri() {
    // The same host serves debug and release builds.
    return TOBBLE_PROMO_SERVER;
}

}  // namespace Modules::PromoFetch
