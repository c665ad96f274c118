#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IInitializableService.h"
#include "game/GeneralPlugin/Runtime/Scripts/Android/AndroidTarget.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/InitQueueServiceAttribute.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/TypeOf.h"
#include "game/GeneralPlugin/Runtime/Scripts/Utilities/IAdvertisingIdentifier.h"

namespace Modules::General::Utilities {

// Obtains the advertising identifier once: the platform's own request first (its answer is moved to
// the main thread), else, or when the platform stays silent for PlatformAnswerTimeoutSeconds, the
// store target's native call. A failing native call is logged and gives DefaultAdvertisingId.
// A start-up service (order -20000, as IAdvertisingIdentifier) that completes at once.
class AdvertisingIdentifierService : public IAdvertisingIdentifier,
                                     public Abstraction::IInitializableService {
public:
    static constexpr const char* DefaultAdvertisingId = "00000000-0000-0000-0000-000000000000";
    static constexpr const char* GetAmazonAdvertisingIdMethodName = "UtilitiesGetAmazonAdvertisingId";
    static constexpr const char* GetGooglePlayAdvertisingIdMethodName = "UtilitiesGetGooglePlayAdvertisingId";
    static constexpr float PlatformAnswerTimeoutSeconds = 5.0f;

    static InitQueueServiceAttribute InitQueueService() {
        return InitQueueServiceAttribute(-20000, Ioc::TypeOf<IAdvertisingIdentifier>());
    }

    AdvertisingIdentifierService();
    ~AdvertisingIdentifierService() override;

    void InitializeService(Ioc::IServiceContainer& container, engine::Delegate<void()> onCompleteCallback,
                           engine::Delegate<void(IInitializableService&, Abstraction::InitializationStatus)>
                               onErrorCallback) override;

    void GetAdvertisingIdentifier(engine::Delegate<void(const std::string&)> callback,
                                  bool shouldResetCachedId) override;
    engine::Task<std::string> GetAdvertisingIdentifierAsync(int delay, bool shouldResetCachedId) override;

    // The cached identifier ("" until delivered).
    std::string CachedIdentifier() const;

protected:
    // The build's store target (PlatformInfo); tests pick another.
    virtual General::AndroidTarget StoreTarget() const;

private:
    struct Cache {
        mutable std::mutex mutex;
        std::string advertisingIdentifier;
    };
    // The identifier the store target's path gives, at once on the calling thread.
    static std::string StoreTargetIdentifier(General::AndroidTarget target);

    std::shared_ptr<Cache> cache;
};

}  // namespace Modules::General::Utilities

ENGINE_REGISTER_TYPE(Modules::General::Utilities::AdvertisingIdentifierService, "Modules.General.Utilities",
                     "AdvertisingIdentifierService", Modules::General::Utilities::IAdvertisingIdentifier,
                     Modules::General::Abstraction::IInitializableService);
