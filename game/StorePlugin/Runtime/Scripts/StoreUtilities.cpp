/*
 * Answers store-wide questions from one mutex-guarded state that holds a store override, the
 * purchasing module and the time checker. Without an override the store kind comes from the editor
 * check or the build's target, and without a checker the time comes from the device. The getters
 * hand out copies, so the lock is not held while a caller uses the result. Reset clears the state
 * and is also registered with the game state, so the module has to be installed again after it
 * runs.
 */
#include "game/StorePlugin/Runtime/Scripts/StoreUtilities.h"

#include <array>
#include <mutex>

#include "engine/base/Log.h"
#include "engine/scene/Application.h"
#include "game/GeneralPlugin/Runtime/Scripts/Android/PlatformInfo.h"
#include "game/GeneralPlugin/Runtime/Scripts/Debug/CustomDebug.h"
#include "game/Scripts/Basement/State/GameState.h"

namespace Modules::Store {

namespace {

struct State {
    std::mutex lock;
    std::optional<StoreKind> storeType;
    std::shared_ptr<engine::purchasing::DesktopStore> module;
    // Held weakly: the service container owns the checker, and a process-wide copy would outlive
    // the events it listens to and end after them at exit.
    std::weak_ptr<General::Abstraction::IServerTimeChecker> checker;
};

// A function-local static is built on first use, so globals of other source files can call in
// before the globals of this one exist.
State& Shared() {
    static State state;
    return state;
}

// Prices of tiers 51 to 87, one entry each; the array size and the bounds in GetTierPrice must
// change together.
constexpr std::array<float, 37> HighTiers = {
    54.99f,  59.99f,  64.99f,  69.99f,  74.99f,  79.99f,  84.99f,  89.99f,  94.99f,  99.99f,
    109.99f, 119.99f, 124.99f, 129.99f, 139.99f, 149.99f, 159.99f, 169.99f, 174.99f, 179.99f,
    189.99f, 199.99f, 209.99f, 219.99f, 229.99f, 239.99f, 249.99f, 299.99f, 349.99f, 399.99f,
    449.99f, 499.99f, 599.99f, 699.99f, 799.99f, 899.99f, 999.99f};

}  // namespace

StoreKind StoreUtilities::StoreType() {
    {
        // An override wins over the rules below, the editor check included. The inner scope
        // releases the lock before the platform is asked.
        auto& state = Shared();
        std::lock_guard guard(state.lock);
        if (state.storeType) {
            return *state.storeType;
        }
    }
    if (engine::Application::IsEditor()) {
        return StoreKind::Fake;
    }
    if (General::PlatformInfo::AndroidTarget() == General::AndroidTarget::Huawei) {
        return StoreKind::HuaweiAppGallery;
    }
    return AndroidAppStoreType();
}

void StoreUtilities::SetStoreTypeOverride(std::optional<StoreKind> kind) {
    auto& state = Shared();
    std::lock_guard guard(state.lock);
    state.storeType = kind;
}

StoreKind StoreUtilities::AndroidAppStoreType() {
    switch (General::PlatformInfo::AndroidTarget()) {
        case General::AndroidTarget::GooglePlay:
            return StoreKind::GooglePlay;
        case General::AndroidTarget::Amazon:
            return StoreKind::AmazonAppStore;
        case General::AndroidTarget::Samsung:
            return StoreKind::SamsungApps;
        case General::AndroidTarget::Huawei:
            return StoreKind::HuaweiAppGallery;
        default:
            return StoreKind::NotSpecified;
    }
}

std::shared_ptr<engine::purchasing::DesktopStore> StoreUtilities::PurchasingModule() {
    auto& state = Shared();
    std::lock_guard guard(state.lock);
    return state.module;
}

void StoreUtilities::SetPurchasingModule(std::shared_ptr<engine::purchasing::DesktopStore> store) {
    auto& state = Shared();
    std::lock_guard guard(state.lock);
    state.module = std::move(store);
}

std::shared_ptr<General::Abstraction::IServerTimeChecker> StoreUtilities::ServerTimeChecker() {
    auto& state = Shared();
    std::lock_guard guard(state.lock);
    // Gives nullptr once the checker's owner has let it go, even though one was set.
    return state.checker.lock();
}

void StoreUtilities::SetServerTimeChecker(std::shared_ptr<General::Abstraction::IServerTimeChecker> checker) {
    // Null still replaces the previous checker, after which VerifiedDateTime uses the device
    // clock.
    if (!checker) {
        General::CustomDebug::Log("Store plugin: you're about to use null ServerTimeChecker. Is it correct?");
    }
    auto& state = Shared();
    std::lock_guard guard(state.lock);
    state.checker = checker;
}

engine::DateTime StoreUtilities::VerifiedDateTime() {
    // The shared pointer keeps the checker alive during the call, and the mutex is already free,
    // so a checker that calls back into these helpers does not deadlock.
    const auto checker = ServerTimeChecker();
    return checker ? checker->CheckedDate() : engine::DateTime::UtcNow();
}

bool StoreUtilities::IsSandboxEnvironment() {
    return engine::Application::IsDebugBuild();
}

std::string StoreUtilities::ApplicationIdentifier() {
    return engine::Application::Identifier();
}

float StoreUtilities::GetTierPrice(int tier) {
    if (tier < 1) {
        return 0.0f;
    }
    if (tier <= 50) {
        // Tier 1 gives 0.99 and tier 50 gives 49.99.
        return static_cast<float>(tier) - 0.01f;
    }
    if (tier <= 87) {
        // Tier 51 takes index 0, 54.99, and tier 87 takes index 36, 999.99.
        return HighTiers[static_cast<std::size_t>(tier - 51)];
    }
    engine::Log::Error("Failed to get price from tier.");
    return 999.99f;
}

void StoreUtilities::Reset() {
    auto& state = Shared();
    std::lock_guard guard(state.lock);
    state.storeType.reset();
    state.module.reset();
    state.checker.reset();
}

}  // namespace Modules::Store

namespace {

// Forgotten with the rest of the game.
const Basement::GameState::Entry forgotten(Basement::GameState::Stage::Services,
                                           &Modules::Store::StoreUtilities::Reset);

}  // namespace
