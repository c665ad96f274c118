/*
 * Ties the API client, the content cache and the ad sources together and gives the game one place
 * to show ads and hear about them. Initialize creates the client, the content provider and a
 * director for each source, then connects. A received configuration is handed to the matching
 * sources and starts their loading cycles; ReloadWaterfall asks for a newer one, and a
 * disconnection saves the cache and stops the cycles. Show requests go through the director to its
 * source, and events reach their handlers through the main thread queue. Initialize has to come
 * first, since connecting and reloading do nothing without a client.
 */
#include "game/CrosspromoPlugin/Runtime/Scripts/Service/CrossPromoService.h"

#include <algorithm>
#include <cctype>

#include "engine/async/MainThreadQueue.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/storage/ApplicationPaths.h"
#include "engine/storage/Path.h"
#include "game/CrosspromoPlugin/Runtime/Scripts/Common/CrossPromoDebug.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/HttpPlugin/Runtime/Policies/TaskExtensions.h"
#include "game/Scripts/Basement/State/GameState.h"

namespace Modules::CrossPromo {

namespace {

// Guards instance in Instance() and in the reset registered below.
std::mutex instanceMutex;
std::shared_ptr<CrossPromoService> instance;
// The reset drops only this reference, so other owners keep their service alive. The next
// Instance() looks one up again.
const Basement::GameState::Entry forgetInstance(Basement::GameState::Stage::Services, [] {
    std::lock_guard lock(instanceMutex);
    instance.reset();
});

void LogService(const std::string& message) {
    CrossPromoDebug::Log(CrossPromoDebug::CrossPromoService, message);
}

// The sizes are compared first because this form of std::equal reads as many characters from b as
// a has.
bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

// Posts one call of the handlers found now; nothing without handlers.
template <class... Args>
void Post(std::mutex& mutex, const engine::Event<Args...>& event, Args... args) {
    // The handlers run from the snapshot, outside the lock, so they can add or remove handlers
    // without locking the mutex a second time. A handler removed after the post still gets this
    // one call.
    engine::Event<Args...> snapshot;
    {
        std::lock_guard lock(mutex);
        snapshot = event;
    }
    if (snapshot.IsEmpty()) {
        return;
    }
    Http::TaskExtensions::GetSynchronizationContext();
    // The arguments are captured by value because the call runs later, when the raiser's own
    // objects may be gone.
    engine::MainThreadQueue::Post([snapshot, args...] { snapshot.Invoke(args...); });
}

}  // namespace

std::shared_ptr<CrossPromoService> CrossPromoService::Instance() {
    // Held through the lookup and the creation, so two threads cannot end up with different
    // instances. The mutex is not recursive: nothing called here may call Instance() again.
    std::lock_guard lock(instanceMutex);
    if (!instance) {
        // A service registered in the container takes precedence; one is created here only when
        // there is none.
        instance = General::Services::GetService<CrossPromoService>();
        if (!instance) {
            instance = std::make_shared<CrossPromoService>();
        }
    }
    return instance;
}

std::string CrossPromoService::GetCachePath() {
    return engine::Path::Combine(engine::ApplicationPaths::PersistentDataPath(), "xpromo-cache");
}

void CrossPromoService::Initialize(ICrossPromoSettings& settings,
                                   std::shared_ptr<General::Abstraction::IAdvertisingNecessaryInfo> facts,
                                   std::shared_ptr<ICrossPromoAbTestData> data) {
    // A set apiClient marks the service as initialized. The null checks throw while it is still
    // null, so a call that failed on them can be repeated.
    if (apiClient) {
        CrossPromoDebug::Log("Cross-promo service is already initialized.");
        return;
    }
    cancellationSource = engine::CancellationTokenSource();
    gameData = std::move(facts);
    if (!gameData) {
        throw engine::NullReferenceException(
            "Failed to initialize cross-promo service due to IAdvertisingNecessaryInfo is null.");
    }
    abTestData = std::move(data);
    if (!abTestData) {
        throw engine::NullReferenceException(
            "Failed to initialize cross-promo service due to ICrossPromoAbTestData is null.");
    }
    apiClient = settings.CreateApiClient();
    if (!apiClient) {
        throw engine::NullReferenceException(
            "Failed to initialize cross-promo service due ApiClient is null.");
    }
    apiClient->SetAbTest(abTestData);
    contentProvider = std::make_shared<ContentProvider>(GetCachePath(), apiClient);
    // Ending here leaves the service without directors: IsAdAvailable answers false and ShowAd
    // reports NotSupported.
    if (!contentProvider->IsReady()) {
        CrossPromoDebug::Log("Content provider is not ready.");
        return;
    }
    // The handlers hold the service weakly, since it owns the client that keeps them and a strong
    // pointer would form a cycle. shared_from_this also requires the service to be owned by a
    // shared_ptr, as Instance() provides.
    std::weak_ptr<CrossPromoService> weak = shared_from_this();
    apiClient->AdSourcesConfigurationReceived().Add([weak](IApiClient::Configuration configuration) {
        if (auto self = weak.lock()) {
            self->OnAdSourcesConfigurationReceived(configuration);
        }
    });
    apiClient->Disconnecting().Add([weak](IApiClient&) {
        if (auto self = weak.lock()) {
            self->OnDisconnecting();
        }
    });
    adSourceDirectors.push_back(std::make_unique<AdSourceDirector>(std::make_shared<InterstitialAdSource>()));
    adSourceDirectors.push_back(std::make_unique<AdSourceDirector>(std::make_shared<InGameVideoAdSource>()));
    // Connecting comes last so that the handlers and both directors exist before a configuration
    // can arrive.
    apiClient->Connect();
}

void CrossPromoService::Connect() {
    if (apiClient) {
        // A connection after a disconnection gets a fresh cancellation for its reloads.
        if (cancellationSource.IsCancellationRequested()) {
            cancellationSource = engine::CancellationTokenSource();
        }
        apiClient->Connect();
    }
}

void CrossPromoService::Disconnect() {
    if (apiClient) {
        // Only asks the client to disconnect; saving and stopping happen in OnDisconnecting when
        // the client raises its event.
        apiClient->Disconnect();
    }
}

void CrossPromoService::OnAdSourcesConfigurationReceived(const IApiClient::Configuration& configuration) {
    LogService("[CrossPromoService] Ad sources configuration data received.");
    if (!configuration) {
        return;
    }
    // Lists only the types that have promotions. If a configuration holds interstitials alone, the
    // in-game video source keeps what it had and its cycle is not started here.
    for (const AdType type : configuration->AffectedAdTypes()) {
        auto* director = GetAdSourceDirector(type);
        if (director == nullptr) {
            CrossPromoDebug::Log("Missing ad source with type '" + AdTypeName(type) + "'");
            continue;
        }
        LogService("[CrossPromoService] Received data for ad source of type: " + AdTypeName(type));
        // Configured before the cycle starts, so that loading works from the new promotions.
        director->AdSource()->Configure(*configuration);
        director->StartLoadingCycle(contentProvider);
    }
}

void CrossPromoService::OnDisconnecting() {
    LogService("[CrossPromoService] Disconnecting.");
    try {
        // A failed save is logged and goes no further, so the cancellation and the shutdown below
        // still take place.
        contentProvider->SaveContext(true);
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("[CrossPromoService] the cache context was not saved: ") +
                           error.what());
    }
    // Cancels reloads that use this token. A cancelled source stays cancelled, which is why
    // Connect replaces it.
    cancellationSource.Cancel();
    for (const auto& director : adSourceDirectors) {
        // The shutdown is not awaited, so cycles may still be ending when this handler returns.
        director->ShutdownLoadingCycle().Forget();
    }
}

void CrossPromoService::ReloadWaterfall() {
    if (!apiClient) {
        return;
    }
    auto request = apiClient->GetAdSourcesConfigurationAsync(cancellationSource.Token());
    LogService("ReloadWaterfall.");
    std::weak_ptr<CrossPromoService> weak = shared_from_this();
    request.ContinueWith([weak](const engine::Task<IApiClient::Configuration>& done) {
        auto self = weak.lock();
        // The service may be gone by the time the answer arrives. After a failed or cancelled
        // request the sources and their cycles stay as they are.
        if (!self || !done.IsCompletedSuccessfully()) {
            return;
        }
        const auto configuration = done.Result();
        // Unlike a received configuration, a reload reaches all directors and not just those of
        // the affected types. A successful answer without a configuration skips the refresh but
        // still starts the cycles.
        for (const auto& director : self->adSourceDirectors) {
            if (configuration) {
                director->AdSource()->Refresh(*configuration);
            }
            director->StartLoadingCycle(self->contentProvider);
        }
    });
}

bool CrossPromoService::IsAdAvailable(AdType type) const {
    const auto source = GetAdSource(type);
    return source && source->IsAdAvailable();
}

void CrossPromoService::ShowAd(AdType type, const std::string& placement, ShowCallback callback) {
    // With a source, the callback is handed over to it. Without one, as before Initialize, the
    // callback runs at once, inside this call.
    if (const auto source = GetAdSource(type)) {
        source->ShowAd(placement, std::move(callback));
        return;
    }
    if (callback) {
        callback(AdImpressionResult(AdImpressionStatus::NotSupported, placement));
    }
}

// The returned pointer belongs to adSourceDirectors and must not be kept beyond the life of the
// service.
AdSourceDirector* CrossPromoService::GetAdSourceDirector(AdType type) const {
    for (const auto& director : adSourceDirectors) {
        if (director->AdSource()->Type() == type) {
            return director.get();
        }
    }
    return nullptr;
}

AdSourceDirector* CrossPromoService::GetAdSourceDirector(const std::string& identifier) const {
    for (const auto& director : adSourceDirectors) {
        if (EqualsIgnoringCase(director->AdSource()->Identifier(), identifier)) {
            return director.get();
        }
    }
    return nullptr;
}

std::shared_ptr<IAdSource> CrossPromoService::GetAdSource(AdType type) const {
    auto* director = GetAdSourceDirector(type);
    return director ? director->AdSource() : nullptr;
}

engine::Event<AdType>::Handler CrossPromoService::AddAdAvailable(engine::Event<AdType>::Handler handler) {
    // One mutex guards all three events, and Post takes the same one for its snapshot, so handlers
    // can be added or removed while another thread raises an event.
    std::lock_guard lock(eventsMutex);
    return adAvailable.Add(std::move(handler));
}
engine::Event<AdType>::Handler CrossPromoService::AddAdStarted(engine::Event<AdType>::Handler handler) {
    std::lock_guard lock(eventsMutex);
    return adStarted.Add(std::move(handler));
}
engine::Event<AdType, AdImpressionResult>::Handler CrossPromoService::AddAdClosed(
    engine::Event<AdType, AdImpressionResult>::Handler handler) {
    std::lock_guard lock(eventsMutex);
    return adClosed.Add(std::move(handler));
}
void CrossPromoService::RemoveAdAvailable(const engine::Event<AdType>::Handler& handler) {
    std::lock_guard lock(eventsMutex);
    adAvailable.Remove(handler);
}
void CrossPromoService::RemoveAdStarted(const engine::Event<AdType>::Handler& handler) {
    std::lock_guard lock(eventsMutex);
    adStarted.Remove(handler);
}
void CrossPromoService::RemoveAdClosed(const engine::Event<AdType, AdImpressionResult>::Handler& handler) {
    std::lock_guard lock(eventsMutex);
    adClosed.Remove(handler);
}

// The three raise methods only queue the call and return before the handlers have run.
void CrossPromoService::RaiseAdAvailableEvent(AdType type) {
    Post(eventsMutex, adAvailable, type);
}
void CrossPromoService::RaiseAdStartedEvent(AdType type) {
    Post(eventsMutex, adStarted, type);
}
void CrossPromoService::RaiseAdClosedEvent(AdType type, const AdImpressionResult& result) {
    Post(eventsMutex, adClosed, type, result);
}

}  // namespace Modules::CrossPromo
