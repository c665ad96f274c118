/*
 * Finds the advertising identifier and keeps it in a mutex-guarded cache. A filled cache answers
 * at once; otherwise the platform is asked, and a timer or a refused request falls back to the
 * store target's own path. Whichever answer comes first is written to the cache and then handed to
 * the callback. The cache is shared so that pending lambdas can hold it weakly instead of holding
 * the service. The async form wraps the callback form and polls a flag.
 */
#include "game/GeneralPlugin/Runtime/Scripts/Utilities/AdvertisingIdentifierService.h"

#include <algorithm>
#include <atomic>
#include <exception>

#include "engine/async/Tasks.h"
#include "engine/base/Log.h"
#include "engine/platform/system/Device.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IHuaweiServices.h"
#include "game/GeneralPlugin/Runtime/Scripts/Android/PlatformInfo.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/GeneralPlugin/Runtime/Scripts/Utilities/Utilities.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/SchedulerHandOver.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/ZkAndroidJavaSingletone.h"

namespace Modules::General::Utilities {

namespace {

using Java = ZkAndroidJavaSingletone<Utilities>;

// One lookup: whichever of the platform's answer and the time-out comes first delivers.
struct Lookup {
    // Claimed with exchange(true), which returns the earlier value, so just one side sees false.
    // An answer after 3 seconds claims it and the timer at 5 finds true and does nothing; an
    // answer after 7 is dropped because the timer claimed it.
    std::atomic<bool> delivered{false};
};

}  // namespace

AdvertisingIdentifierService::AdvertisingIdentifierService() : cache(std::make_shared<Cache>()) {}

AdvertisingIdentifierService::~AdvertisingIdentifierService() = default;

void AdvertisingIdentifierService::InitializeService(
    Ioc::IServiceContainer&, engine::Delegate<void()> onCompleteCallback,
    engine::Delegate<void(IInitializableService&, Abstraction::InitializationStatus)>) {
    // Starts the lookup without a callback merely to fill the cache; completion is reported below
    // without waiting for the answer.
    GetAdvertisingIdentifier(nullptr, false);
    if (onCompleteCallback) {
        onCompleteCallback();
    }
}

std::string AdvertisingIdentifierService::CachedIdentifier() const {
    std::lock_guard lock(cache->mutex);
    return cache->advertisingIdentifier;
}

General::AndroidTarget AdvertisingIdentifierService::StoreTarget() const {
    return PlatformInfo::AndroidTarget();
}

std::string AdvertisingIdentifierService::StoreTargetIdentifier(General::AndroidTarget target) {
    try {
        switch (target) {
            case General::AndroidTarget::Amazon:
                return Java::CallStatic<std::string>(GetAmazonAdvertisingIdMethodName);
            case General::AndroidTarget::Huawei: {
                auto huawei = Services::GetService<Abstraction::IHuaweiServices>();
                auto identifier = huawei ? huawei->GetAdvertisingIdentifier() : std::string();
                // A missing service and an empty answer both become the default id, so this branch
                // does not return an empty text.
                return identifier.empty() ? DefaultAdvertisingId : identifier;
            }
            case General::AndroidTarget::GooglePlay:
                return Java::CallStatic<std::string>(GetGooglePlayAdvertisingIdMethodName);
            default:
                return DefaultAdvertisingId;
        }
    } catch (const std::exception& error) {
        engine::Log::Error(
            std::string("[AdvertisingIdentifier] the store's advertising id could not be read (") +
            error.what() + "); using the default id");
        return DefaultAdvertisingId;
    }
}

void AdvertisingIdentifierService::GetAdvertisingIdentifier(
    engine::Delegate<void(const std::string&)> callback, bool shouldResetCachedId) {
    std::string cached;
    {
        // Clearing and copying happen under one lock, so a resetting call sees an empty cache and
        // goes on to a new lookup. The callback runs after the lock is released: the mutex is not
        // recursive, and a callback that calls CachedIdentifier would otherwise block on it.
        std::lock_guard lock(cache->mutex);
        if (shouldResetCachedId) {
            cache->advertisingIdentifier.clear();
        }
        cached = cache->advertisingIdentifier;
    }
    if (!cached.empty()) {
        if (callback) {
            callback(cached);
        }
        return;
    }
    // Held weakly: an answer arriving after the service is gone still reaches the callback.
    auto deliver = [weakCache = std::weak_ptr<Cache>(cache), callback](const std::string& identifier) {
        std::string delivered = identifier;
        if (auto state = weakCache.lock()) {
            std::lock_guard lock(state->mutex);
            state->advertisingIdentifier = identifier;
            delivered = state->advertisingIdentifier;
        }
        if (callback) {
            callback(delivered);
        }
    };

    auto lookup = std::make_shared<Lookup>();
    const bool accepted = engine::Device::RequestAdvertisingIdentifierAsync(
        [lookup, deliver](const std::string& advertisingId, bool, const std::string&) {
            SchedulerHandOver::CallWithDelay(
                lookup.get(),
                [lookup, deliver, advertisingId] {
                    if (!lookup->delivered.exchange(true)) {
                        deliver(advertisingId);
                    }
                },
                0.0f, false);
        });
    // Read now, while the service is surely alive; the timer captures the value and not this, so
    // it can still run after the service is destroyed.
    const auto target = StoreTarget();
    // A refused request gets the store target's answer on the calling thread, before this method
    // returns, and no timer is started.
    if (!accepted) {
        deliver(StoreTargetIdentifier(target));
        return;
    }
    // An accepted request that never answers would keep every waiter waiting: after the time-out
    // the store target's path answers instead.
    SchedulerHandOver::CallWithDelay(
        lookup.get(),
        [lookup, deliver, target] {
            // The claim comes before the store call, so the native lookup is skipped when the
            // platform has already answered.
            if (!lookup->delivered.exchange(true)) {
                deliver(StoreTargetIdentifier(target));
            }
        },
        PlatformAnswerTimeoutSeconds, true);
}

engine::Task<std::string> AdvertisingIdentifierService::GetAdvertisingIdentifierAsync(
    int delay, bool shouldResetCachedId) {
    // Taken before the first wait, so that the code after it reaches the cache without touching
    // this. The flag below is shared for a similar reason: the callback may outlive this
    // coroutine.
    std::weak_ptr<Cache> weakCache = cache;
    auto done = std::make_shared<std::atomic<bool>>(false);
    GetAdvertisingIdentifier(
        engine::Delegate<void(const std::string&)>([done](const std::string&) { *done = true; }),
        shouldResetCachedId);
    while (!*done) {
        // A negative delay is raised to 0.
        co_await engine::Tasks::Delay(std::max(delay, 0), engine::TimeClock::Realtime);
    }
    std::string identifier;
    // The result is read from the cache and not from the callback's argument, so it is empty when
    // the service is gone by then.
    if (auto state = weakCache.lock()) {
        std::lock_guard lock(state->mutex);
        identifier = state->advertisingIdentifier;
    }
    co_return identifier;
}

}  // namespace Modules::General::Utilities
