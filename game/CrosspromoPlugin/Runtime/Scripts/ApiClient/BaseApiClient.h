/*
 * Defines the contract for a connection to the promotion service and the base class that holds its
 * state. Callers subscribe to the events, call Connect and follow the progress through Status,
 * IsReady and the events; the configuration arrives through an event of its own. BaseApiClient
 * does not implement GetAdSourcesConfigurationAsync, so it stays abstract and a derived class
 * supplies the request itself.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/async/CancellationTokenSource.h"
#include "engine/async/Task.h"
#include "engine/base/Event.h"
#include "game/CrosspromoPlugin/Runtime/Scripts/AbTest/ICrossPromoAbTestData.h"
#include "game/CrosspromoPlugin/Runtime/Scripts/Data/AdSourcesConfiguration.h"
#include "game/HttpPlugin/Runtime/DownloadingQueue/DownloadFileResponse.h"

namespace Http {
// Forward declarations suffice because this header holds both types only through std::shared_ptr,
// which needs no full definition to be declared or copied.
class DownloadingQueue;
class WebHttpClient;
}  // namespace Http

namespace Modules::CrossPromo {

// Connected is the one value for which IsReady answers true; a request to connect is therefore not
// enough to count as ready.
enum class ConnectionStatus { Disconnected = 0, Connecting = 1, Connected = 2, Disconnecting = 3 };

class IApiClient {
public:
    using Configuration = std::shared_ptr<IAdSourcesConfigurationContext>;
    virtual ~IApiClient() = default;

    virtual engine::Event<Configuration>& AdSourcesConfigurationReceived() = 0;
    virtual engine::Event<IApiClient&>& Connected() = 0;
    virtual engine::Event<IApiClient&>& Connecting() = 0;
    virtual engine::Event<IApiClient&>& Disconnected() = 0;
    virtual engine::Event<IApiClient&>& Disconnecting() = 0;
    virtual ConnectionStatus Status() const = 0;
    virtual bool IsReady() const = 0;
    virtual void Connect() = 0;
    virtual void Disconnect() = 0;
    virtual void SetAbTest(std::shared_ptr<ICrossPromoAbTestData> abTestData) = 0;
    // The arguments come by value because the task can outlive the caller's variables. A caller
    // that already has a copy of the file passes its entity tag; the content cache reads response
    // code 304 as that copy still being current.
    virtual engine::Task<Http::DownloadFileResponse> DownloadFileAsync(std::string url, std::string path,
                                                                       std::optional<std::string> eTag,
                                                                       engine::CancellationToken token) = 0;
    // One promotions request, without retries; an empty result means no usable answer.
    virtual engine::Task<Configuration> GetAdSourcesConfigurationAsync(engine::CancellationToken token) = 0;
};

// The connection state machine of the promotion service: a connection asks for the configuration
// until it has one (pauses 1 s doubling to 60 s, each after the internet is reachable), then
// reports it; the creative downloads run one at a time while connected. Shared object
// (std::make_shared): its cycle keeps it alive. Main thread.
class BaseApiClient : public IApiClient, public std::enable_shared_from_this<BaseApiClient> {
public:
    // Doubling from 1000 gives 2000, 4000, 8000, 16000 and 32000; the next step, 64000, would
    // already lie above the longest pause.
    static constexpr int FirstPauseMilliseconds = 1000;
    static constexpr int LongestPauseMilliseconds = 60000;

    BaseApiClient(const std::string& endpoint, const std::string& appId, const std::string& secretKey);
    ~BaseApiClient() override;

    engine::Event<Configuration>& AdSourcesConfigurationReceived() override { return configurationReceived; }
    engine::Event<IApiClient&>& Connected() override { return connected; }
    engine::Event<IApiClient&>& Connecting() override { return connecting; }
    engine::Event<IApiClient&>& Disconnected() override { return disconnected; }
    engine::Event<IApiClient&>& Disconnecting() override { return disconnecting; }
    ConnectionStatus Status() const override { return status; }
    bool IsReady() const override { return status == ConnectionStatus::Connected; }
    // From Disconnected only: a call while connecting or connected changes nothing; while
    // disconnecting it throws InvalidOperationException.
    void Connect() override;
    void Disconnect() override;
    // Replaces the data whatever the connection status is; a null pointer clears it.
    void SetAbTest(std::shared_ptr<ICrossPromoAbTestData> data) override { abTestData = std::move(data); }
    engine::Task<Http::DownloadFileResponse> DownloadFileAsync(std::string url, std::string path,
                                                               std::optional<std::string> eTag,
                                                               engine::CancellationToken token) override;

    // The reference points at the member, so a caller that may outlive this client must copy the
    // shared pointer.
    const std::shared_ptr<Http::WebHttpClient>& WaterfallHttpClient() const { return waterfallHttpClient; }
    const std::shared_ptr<ICrossPromoAbTestData>& AbTestData() const { return abTestData; }

protected:
    std::shared_ptr<ICrossPromoAbTestData> abTestData;

private:
    // Static with an owning `self`: the coroutine frame keeps its parameters, so the client stays
    // valid across each suspension, which a bare `this` would not ensure.
    static engine::Task<> ConnectionCycle(std::shared_ptr<BaseApiClient> self,
                                          engine::CancellationToken token);
    static engine::Task<Configuration> RequestAdSourcesConfigurationAsync(std::shared_ptr<BaseApiClient> self,
                                                                          engine::CancellationToken token);
    // Takes the queue instead of the client, so a running download owns what it is handed and not
    // the whole client. The cancellation source is passed by value so that it lives in the
    // coroutine frame.
    static engine::Task<Http::DownloadFileResponse> Download(std::shared_ptr<Http::DownloadingQueue> queue,
                                                             std::string url, std::string path,
                                                             std::optional<std::string> eTag,
                                                             engine::CancellationTokenSource linked);
    void OnCycleEnded(const engine::Task<>& cycle);
    bool TryConnecting();
    void TryConnected();
    void TryDisconnecting();
    void TryDisconnected();
    void Raise(engine::Event<IApiClient&>& event);

    std::shared_ptr<Http::WebHttpClient> waterfallHttpClient;
    std::shared_ptr<Http::DownloadingQueue> downloadingQueue;
    engine::CancellationTokenSource mainCycleCancellationTokenSource;
    std::optional<engine::Task<>> mainCycleTask;
    // A new client starts in the one state from which Connect begins a connection.
    ConnectionStatus status = ConnectionStatus::Disconnected;
    engine::Event<Configuration> configurationReceived;
    engine::Event<IApiClient&> connected;
    engine::Event<IApiClient&> connecting;
    engine::Event<IApiClient&> disconnected;
    engine::Event<IApiClient&> disconnecting;
};

}  // namespace Modules::CrossPromo
