/*
 * Makes and holds the game-service parts behind one shared manager: the Java-backed ones on a
 * Google Play build, dummies on any other. Instance creates the manager on first use and has Make
 * build the parts; Reset drops it and is registered with the game state's Services stage. The
 * settings members that need the store check or the registry are defined here too.
 */
#include "game/GeneralPlugin/Runtime/Scripts/GooglePlayGameServices/GpgsManager.h"

#include <mutex>

#include "engine/storage/SettingsRegistry.h"
#include "game/GeneralPlugin/Runtime/Scripts/Android/PlatformInfo.h"
#include "game/GeneralPlugin/Runtime/Scripts/GooglePlayGameServices/LocalUserGpgs.h"
#include "game/GeneralPlugin/Runtime/Scripts/GooglePlayGameServices/SavedGamesGpgs.h"
#include "game/GeneralPlugin/Runtime/Scripts/GooglePlayGameServices/SocialGpgs.h"
#include "game/GeneralPlugin/Runtime/Scripts/GooglePlayGameServices/ZkGPGSSettings.h"
#include "game/Scripts/Basement/State/GameState.h"

namespace Modules::General::GooglePlayGameServices {

namespace {

// A static inside a function exists from the first request on, whatever the order in which globals
// are initialized. It is returned by reference so that Instance and Reset change the same pointer.
std::shared_ptr<GpgsManager>& Made() {
    static std::shared_ptr<GpgsManager> instance;
    return instance;
}

// Forgotten with the rest of the game.
const Basement::GameState::Entry forgotten(Basement::GameState::Stage::Services, &GpgsManager::Reset);

bool IsGooglePlay() {
    return PlatformInfo::AndroidTarget() == AndroidTarget::GooglePlay;
}

}  // namespace

void ZkGPGSSettings::RegisterSettings() {
    // Make and IsGpgsAvailable both register, in either order and repeatedly; the test keeps it to
    // one registration.
    if (!engine::SettingsRegistry::IsRegistered<ZkGPGSSettings>()) {
        engine::SettingsRegistry::Register<ZkGPGSSettings>("ZkGPGSSettings");
    }
}

bool ZkGPGSSettings::IsGpgsEnabled() const {
    // The stored switch alone is not enough: on a build for another store the answer is false even
    // when it is on.
    return isGpgsEnabled && IsGooglePlay();
}

std::shared_ptr<GpgsManager> GpgsManager::Instance() {
    auto& instance = Made();
    if (!instance) {
        // Stored before its parts exist, as the parts may ask for it while they are made.
        instance = std::make_shared<GpgsManager>();
        // While this runs, a nested Instance call returns the same manager, whose parts not yet
        // made are still null.
        instance->Make();
    }
    return instance;
}

void GpgsManager::Make() {
    if (IsGooglePlay()) {
        ZkGPGSSettings::RegisterSettings();
        // Existence is asked first, so without a settings instance SocialGpgs receives a null
        // pointer.
        const std::shared_ptr<Gpgs::IGpgsSettings> settings =
            ZkGPGSSettings::DoesInstanceExist() ? ZkGPGSSettings::Instance() : nullptr;
        // The order matters: the social object takes the local user, and the saved games take the
        // social object.
        localUserGpgs = std::make_shared<GooglePlayGameServices::LocalUserGpgs>();
        socialGpgs = std::make_shared<GooglePlayGameServices::SocialGpgs>(localUserGpgs, settings);
        savedGamesGpgs = std::make_shared<GooglePlayGameServices::SavedGamesGpgs>(socialGpgs);
        return;
    }
    localUserGpgs = std::make_shared<LocalUserGpgsDummy>();
    socialGpgs = std::make_shared<SocialGpgsDummy>();
    savedGamesGpgs = std::make_shared<SavedGamesGpgsDummy>();
}

bool GpgsManager::IsGpgsAvailable() {
    if (!IsGooglePlay()) {
        return false;
    }
    ZkGPGSSettings::RegisterSettings();
    // The field is enough here, as the store was already checked above.
    return ZkGPGSSettings::DoesInstanceExist() && ZkGPGSSettings::Instance()->isGpgsEnabled;
}

void GpgsManager::Reset() {
    auto& instance = Made();
    // A platform that someone else made active is left alone. The comparison needs the social
    // object, so it comes before the manager is dropped.
    if (instance && engine::Social::Active() == instance->socialGpgs) {
        engine::Social::SetActive(nullptr);
    }
    instance.reset();
}

}  // namespace Modules::General::GooglePlayGameServices
