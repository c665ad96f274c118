/*
 * Passes promo requests to static Java methods and turns the JSON answer into a checked unit.
 * Standard exceptions from the Java calls end here as a log line, so callers get an empty unit or
 * nothing instead of a throw. The only state is the flag set by Initialize; the other calls do not
 * look at it, so the order is left to the caller.
 */
#include "game/PromoFetchPlugin/Runtime/Scripts/ZkPromoFetchManager.h"

#include <atomic>

#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/ZkAndroidJavaSingletone.h"
#include "game/PromoFetchPlugin/Runtime/Scripts/ZkPromoFetchSettings.h"
#include "game/Scripts/Basement/State/GameState.h"

namespace Modules::PromoFetch {

namespace {

using Java = ZkAndroidJavaSingletone<ZkPromoFetchManager>;

std::atomic<bool> initialized{false};

}  // namespace

bool ZkPromoFetchManager::IsInitialized() {
    return initialized.load();
}

void ZkPromoFetchManager::Initialize() {
    // The exchange sets the flag and reads its old value in one step, so of two threads calling
    // together only one sends the request. It is set before the call, so a failed request is not
    // repeated until Reset, and IsInitialized() tells of an attempt, not of a success.
    if (initialized.exchange(true)) {
        return;
    }
    try {
        Java::CallStatic(METHOD_LINKS_REQUEST, {ZkPromoFetchSettings::PriorityPromoUri(),
                                                ZkPromoFetchSettings::AuthorizationToken(), std::int32_t{0}});
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("[ZkPromoFetchManager] the link request failed: ") + error.what());
    }
}

ZkPromoFetcherUnit ZkPromoFetchManager::PromoFetcherActiveUnit(const std::string& placement, ZkPromo promo) {
    try {
        return CollectPromoUnitFromAndroid(
            Java::CallStatic<std::string>(METHOD_ACTIVE_UNIT, {placement, static_cast<std::int32_t>(promo)}));
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("[ZkPromoFetchManager] the active unit is not available: ") +
                           error.what());
        return {};
    }
}

void ZkPromoFetchManager::VisitActiveUnit(ZkPromoVisitType visitType, const std::string& placement,
                                          ZkPromo promo) {
    // Only PriorityPromo has a configuration address; another promo value would send an empty one.
    const std::string uri =
        promo == ZkPromo::PriorityPromo ? ZkPromoFetchSettings::PriorityPromoUri() : std::string();
    try {
        Java::CallStatic(METHOD_VISIT_ACTIVE_UNIT,
                         {uri, ZkPromoFetchSettings::AuthorizationToken(),
                          static_cast<std::int32_t>(visitType), placement, static_cast<std::int32_t>(promo)});
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("[ZkPromoFetchManager] the visit report failed: ") + error.what());
    }
}

ZkPromoFetcherUnit ZkPromoFetchManager::CollectPromoUnitFromAndroid(const std::string& text) {
    // An empty answer means no promo and is not logged, unlike the malformed ones below.
    if (text.empty()) {
        return {};
    }
    // With exceptions turned off, broken text yields a discarded value, which is not an object, so
    // the next check catches both broken text and other JSON such as an array.
    const engine::Json root = engine::Json::parse(text, nullptr, false);
    if (!root.is_object()) {
        engine::Log::Warning("[ZkPromoFetchManager] the promo unit is not a JSON object (" +
                             std::to_string(text.size()) + " chars); no promo");
        return {};
    }
    ZkPromoFetcherUnit unit;
    const auto url = root.find("promoURL");
    // A missing or null address is accepted and stays empty; one of another type rejects the whole
    // unit.
    if (url != root.end() && !url->is_null()) {
        if (!url->is_string()) {
            engine::Log::Warning("[ZkPromoFetchManager] the promo unit's promoURL is not a text; no promo");
            return {};
        }
        unit.promoURL = url->get<std::string>();
    }
    const auto type = root.find("promoType");
    if (type != root.end() && !type->is_null()) {
        // A value that is not a whole number, such as 1.0 or the text "1", becomes -1 and fails
        // the range check. So 2 gives Subscription, 3 is rejected, and a missing or null type
        // stays Like.
        const bool whole = type->is_number_integer() || type->is_number_unsigned();
        const auto value = whole ? type->get<std::int64_t>() : -1;
        if (value < 0 || value > 2) {
            engine::Log::Warning(
                "[ZkPromoFetchManager] the promo unit's promoType is not a promo type; no promo");
            return {};
        }
        unit.promoType = static_cast<ZkPromoType>(value);
    }
    return unit;
}

void ZkPromoFetchManager::Reset() {
    // After this the next Initialize sends the link request again.
    initialized = false;
}

}  // namespace Modules::PromoFetch

namespace {

// Forgotten with the rest of the game.
const Basement::GameState::Entry forgotten(Basement::GameState::Stage::Services,
                                           &Modules::PromoFetch::ZkPromoFetchManager::Reset);

}  // namespace
