#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/async/CancellationTokenSource.h"
#include "engine/base/Event.h"
#include "game/CrosspromoPlugin/Runtime/Scripts/AbTest/ICrossPromoAbTestData.h"
#include "game/CrosspromoPlugin/Runtime/Scripts/AdSources/AdSources.h"
#include "game/CrosspromoPlugin/Runtime/Scripts/ApiClient/BaseApiClient.h"
#include "game/CrosspromoPlugin/Runtime/Scripts/ApiClient/CrossPromoSettings.h"
#include "game/CrosspromoPlugin/Runtime/Scripts/Cache/ContentProvider.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAdvertisingNecessaryInfo.h"

namespace Modules::CrossPromo {

// The process-wide facade of cross-promotion: it owns the client, the creative cache and the two
// sources with their directors, turns every configuration into loading cycles, forwards shows and
// posts the sources' events to its listeners on the main thread (never inside the raiser).
class CrossPromoService : public std::enable_shared_from_this<CrossPromoService> {
public:
    using ShowCallback = ImpressionCallback;

    // The service of the locator, else one made on first use; the same object afterwards.
    static std::shared_ptr<CrossPromoService> Instance();
    // The persistent data path joined with "xpromo-cache".
    static std::string GetCachePath();

    // Throws NullReferenceException for missing facts, A/B data or client; a second call only logs.
    void Initialize(ICrossPromoSettings& settings,
                    std::shared_ptr<General::Abstraction::IAdvertisingNecessaryInfo> gameData,
                    std::shared_ptr<ICrossPromoAbTestData> abTestData);
    bool IsInitialized() const { return apiClient != nullptr; }
    ConnectionStatus Status() const {
        return apiClient ? apiClient->Status() : ConnectionStatus::Disconnected;
    }
    void Connect();
    void Disconnect();
    void ReloadWaterfall();

    bool IsAdAvailable(AdType type) const;
    void ShowAd(AdType type, const std::string& placement, ShowCallback callback);
    void ShowAd(AdType type, ShowCallback callback) { ShowAd(type, AdTypeName(type), std::move(callback)); }
    AdSourceDirector* GetAdSourceDirector(AdType type) const;
    AdSourceDirector* GetAdSourceDirector(const std::string& identifier) const;
    std::shared_ptr<IAdSource> GetAdSource(AdType type) const;

    // Handlers may be added and removed from any thread.
    engine::Event<AdType>::Handler AddAdAvailable(engine::Event<AdType>::Handler handler);
    engine::Event<AdType>::Handler AddAdStarted(engine::Event<AdType>::Handler handler);
    engine::Event<AdType, AdImpressionResult>::Handler AddAdClosed(
        engine::Event<AdType, AdImpressionResult>::Handler handler);
    void RemoveAdAvailable(const engine::Event<AdType>::Handler& handler);
    void RemoveAdStarted(const engine::Event<AdType>::Handler& handler);
    void RemoveAdClosed(const engine::Event<AdType, AdImpressionResult>::Handler& handler);
    void RaiseAdAvailableEvent(AdType type);
    void RaiseAdStartedEvent(AdType type);
    void RaiseAdClosedEvent(AdType type, const AdImpressionResult& result);

    bool IsSubscriptionPopupActive() const { return isSubscriptionPopupActive; }
    void SetIsSubscriptionPopupActive(bool value) { isSubscriptionPopupActive = value; }
    const std::shared_ptr<General::Abstraction::IAdvertisingNecessaryInfo>& GameData() const {
        return gameData;
    }
    const std::shared_ptr<ICrossPromoAbTestData>& AbTestData() const { return abTestData; }
    const std::shared_ptr<ContentProvider>& Content() const { return contentProvider; }
    const std::shared_ptr<IApiClient>& Client() const { return apiClient; }

private:
    void OnAdSourcesConfigurationReceived(const IApiClient::Configuration& configuration);
    void OnDisconnecting();

    std::vector<std::unique_ptr<AdSourceDirector>> adSourceDirectors;
    std::shared_ptr<IApiClient> apiClient;
    std::shared_ptr<ContentProvider> contentProvider;
    engine::CancellationTokenSource cancellationSource;
    std::shared_ptr<General::Abstraction::IAdvertisingNecessaryInfo> gameData;
    std::shared_ptr<ICrossPromoAbTestData> abTestData;
    bool isSubscriptionPopupActive = false;
    mutable std::mutex eventsMutex;
    engine::Event<AdType> adAvailable;
    engine::Event<AdType> adStarted;
    engine::Event<AdType, AdImpressionResult> adClosed;
};

}  // namespace Modules::CrossPromo

ENGINE_REGISTER_TYPE(Modules::CrossPromo::CrossPromoService, "Modules.CrossPromo", "CrossPromoService");
