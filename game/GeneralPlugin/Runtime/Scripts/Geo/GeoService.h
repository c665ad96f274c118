#pragma once

#include <memory>
#include <string>

#include "engine/async/CancellationTokenSource.h"
#include "engine/async/Task.h"
#include "engine/base/Delegate.h"
#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IGeoService.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IInitializableService.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IStatisticsManager.h"
#include "game/GeneralPlugin/Runtime/Scripts/Geo/GeoServiceSettings.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/InitQueueServiceAttribute.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/TypeOf.h"

namespace Modules::Utilities {

// Finds the player's country once and keeps its code in the statistics (preference "country_code").
// A start-up service (order -5, as IGeoService) that completes when its answer is in: a stored
// code at once (no request), offline or an unusable answer with a warning, no statistics manager
// as Failed. The request goes out only to an https address (or to 127.0.0.1), and the credential is
// never logged.
class GeoService : public General::Abstraction::IGeoService,
                   public General::Abstraction::IInitializableService {
public:
    static constexpr const char* GeoUrl = "/geo";

    static General::InitQueueServiceAttribute InitQueueService() {
        return General::InitQueueServiceAttribute(-5,
                                                  General::Ioc::TypeOf<General::Abstraction::IGeoService>());
    }

    GeoService();
    explicit GeoService(std::shared_ptr<GeoServiceSettings> settings);
    ~GeoService() override;

    void InitializeService(
        General::Ioc::IServiceContainer& container, engine::Delegate<void()> onCompleteCallback,
        engine::Delegate<void(IInitializableService&, General::Abstraction::InitializationStatus)>
            onErrorCallback) override;
    void Initialize(General::Abstraction::IStatisticsManager& statisticsManager,
                    engine::Delegate<void(bool)> onComplete) override;

    // Whether the address may carry the credential: https, or plain http to 127.0.0.1 (tests).
    static bool IsTrustedEndpoint(const std::string& endpoint);
    // Two ASCII letters.
    static bool IsCountryCode(const std::string& code);

private:
    static engine::Task<> Lookup(std::shared_ptr<GeoServiceSettings> settings,
                                 General::Abstraction::IStatisticsManager* statistics,
                                 engine::CancellationToken token, engine::Delegate<void(bool)> onComplete);

    std::shared_ptr<GeoServiceSettings> settings;
    engine::CancellationTokenSource lifetime;
};

}  // namespace Modules::Utilities

ENGINE_REGISTER_TYPE(Modules::Utilities::GeoService, "Modules.Utilities", "GeoService",
                     Modules::General::Abstraction::IGeoService,
                     Modules::General::Abstraction::IInitializableService);
