#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/async/CancellationTokenSource.h"
#include "engine/async/Task.h"
#include "engine/base/DateTime.h"
#include "engine/base/Delegate.h"
#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IInitializableService.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IServerTimeChecker.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/InitQueueServiceAttribute.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/TypeOf.h"
#include "game/GeneralPlugin/Runtime/Scripts/Networking/NetworkStatus.h"
#include "game/GeneralPlugin/Runtime/Scripts/Networking/ReachabilityHandler.h"
#include "game/GeneralPlugin/Runtime/Scripts/Utilities/CheckServerTimeSettings.h"

namespace Modules::General::Utilities {

// Corrects the device clock by the time server and never lets the corrected time run back behind
// the last confirmed one. A start-up service (order -10000, as IServerTimeChecker) that starts its
// first check and completes at once; it checks again on every return to the foreground and every
// change to a reachable network status. Checks run one at a time on the main thread (a trigger
// from another thread is posted there; triggers while one runs are dropped). The offset is read
// from any thread.
class CheckServerTimeService : public Abstraction::IServerTimeChecker,
                               public Abstraction::IInitializableService {
public:
    static constexpr const char* ServerPath = "/v1/info/time";
    static constexpr const char* BuildKey = "build";
    static constexpr const char* TimeFormat = "yyyy-MM-ddTHH:mm:ss.fffZ";
    static constexpr const char* LastRealUtcTimeKey = "last_real_utc_time";

    static InitQueueServiceAttribute InitQueueService() {
        return InitQueueServiceAttribute(-10000, Ioc::TypeOf<Abstraction::IServerTimeChecker>());
    }

    // Settings from the asset, read at start-up when none are given.
    CheckServerTimeService();
    explicit CheckServerTimeService(std::shared_ptr<CheckServerTimeSettings> settings);
    ~CheckServerTimeService() override;
    CheckServerTimeService(const CheckServerTimeService&) = delete;
    CheckServerTimeService& operator=(const CheckServerTimeService&) = delete;

    void InitializeService(Ioc::IServiceContainer& container, engine::Delegate<void()> onCompleteCallback,
                           engine::Delegate<void(IInitializableService&, Abstraction::InitializationStatus)>
                               onErrorCallback) override;

    engine::DateTime CheckedDate() override;
    // The device's UTC now corrected by the offset.
    engine::DateTime RealUtcTime() const;

    // Starts a check unless one is running (on the main thread; posted there from elsewhere).
    void TryCheckServerTime();
    // One check; completes when its answer is handled.
    engine::Task<> CheckServerTime();
    bool IsChecking() const;

    // The `build` value: the identifier after its second dot, then the version ("" before the
    // version when the identifier has fewer than two dots).
    static std::string BuildValue(std::string_view identifier, std::string_view version);
    // Exactly "yyyy-MM-ddTHH:mm:ss.fffZ" with a real calendar date and 2000 <= year < 2100.
    static std::optional<engine::DateTime> ParseServerTime(std::string_view text);

private:
    struct Core;

    static engine::Task<> CheckWith(std::shared_ptr<Core> core);
    void OnApplicationEnteredBackground(bool enteredBackground);
    void OnNetworkReachabilityStatusChanged(Networking::NetworkStatus status);

    std::shared_ptr<Core> core;
    engine::Delegate<void(bool)> backgroundHandler;
    engine::Delegate<void(Networking::NetworkStatus)> reachabilityHandler;
    Networking::ReachabilityHandler* reachabilitySource = nullptr;
    bool subscribed = false;
};

}  // namespace Modules::General::Utilities

ENGINE_REGISTER_TYPE(Modules::General::Utilities::CheckServerTimeService, "Modules.General.Utilities",
                     "CheckServerTimeService", Modules::General::Abstraction::IServerTimeChecker,
                     Modules::General::Abstraction::IInitializableService);
