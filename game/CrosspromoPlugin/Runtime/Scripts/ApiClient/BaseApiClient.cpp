/*
 * Runs the connection as a small state machine: Disconnected, Connecting, Connected, Disconnecting
 * and back. Connect starts a cycle that repeats the configuration request until it gets an answer,
 * then marks the client connected and hands the configuration to listeners. The cycle's
 * cancellation source outlives the cycle itself, because downloads are linked to it and are
 * accepted only while connected. Each Try method changes the status only from the states it
 * expects, so repeated or late calls do no harm to the order.
 */
#include "game/CrosspromoPlugin/Runtime/Scripts/ApiClient/BaseApiClient.h"

#include <algorithm>
#include <exception>

#include "engine/async/Tasks.h"
#include "engine/async/TimeClock.h"
#include "engine/base/Base64.h"
#include "engine/base/Exceptions.h"
#include "game/CrosspromoPlugin/Runtime/Scripts/Common/CrossPromoDebug.h"
#include "game/HttpPlugin/Runtime/DownloadingQueue/DownloadingQueue.h"
#include "game/HttpPlugin/Runtime/HttpClientExtensions.h"
#include "game/HttpPlugin/Runtime/Policies/TaskExtensions.h"
#include "game/HttpPlugin/Runtime/WebHttpClient.h"

namespace Modules::CrossPromo {

BaseApiClient::BaseApiClient(const std::string& endpoint, const std::string& appId,
                             const std::string& secretKey)
    : waterfallHttpClient(std::make_shared<Http::WebHttpClient>(endpoint)),
      downloadingQueue(std::make_shared<Http::DownloadingQueue>(std::make_shared<Http::WebHttpClient>(""))) {
    // The key and the authorization value are never logged.
    CrossPromoDebug::Log(CrossPromoDebug::ApiClient, "AppId: " + appId);
    // Basic authorization is set only when both parts are present, and only on the client for the
    // waterfall request; the download queue has a separate client.
    if (!appId.empty() && !secretKey.empty()) {
        Http::HttpClientExtensions::SetBasicAuthorizationToken(
            waterfallHttpClient, engine::Base64::Encode(appId + ":" + secretKey));
    }
}

BaseApiClient::~BaseApiClient() = default;

// A listener's exception is logged and goes no further, so it cannot interrupt a status change.
// Callers set the new status first, so listeners already see it.
void BaseApiClient::Raise(engine::Event<IApiClient&>& event) {
    try {
        event.Invoke(*this);
    } catch (const std::exception& error) {
        CrossPromoDebug::Log(CrossPromoDebug::ApiClient, error.what());
    }
}

// True only for the call that leaves Disconnected. Connecting and Connected give false, which
// makes a repeated Connect do nothing.
bool BaseApiClient::TryConnecting() {
    switch (status) {
        case ConnectionStatus::Disconnected:
            status = ConnectionStatus::Connecting;
            Raise(connecting);
            return true;
        case ConnectionStatus::Disconnecting:
            throw engine::InvalidOperationException("Cannot perform connect while disconnecting.");
        default:
            return false;
    }
}

// Does nothing unless still connecting, so a request that completes after Disconnect cannot turn
// the client back to connected.
void BaseApiClient::TryConnected() {
    if (status == ConnectionStatus::Connecting) {
        status = ConnectionStatus::Connected;
        Raise(connected);
    }
}

void BaseApiClient::TryDisconnecting() {
    if (status == ConnectionStatus::Connecting || status == ConnectionStatus::Connected) {
        status = ConnectionStatus::Disconnecting;
        // Stops the configuration request if it is still running, and also the downloads linked to
        // this source.
        mainCycleCancellationTokenSource.Cancel();
        Raise(disconnecting);
    }
}

void BaseApiClient::TryDisconnected() {
    if (status == ConnectionStatus::Disconnecting) {
        status = ConnectionStatus::Disconnected;
        Raise(disconnected);
    }
}

void BaseApiClient::Connect() {
    // A call while a cycle is connecting is ignored: a second cycle could not be cancelled.
    if (!TryConnecting()) {
        return;
    }
    // A fresh source is needed for each connection, since the one cancelled by an earlier
    // disconnect stays cancelled.
    mainCycleCancellationTokenSource = engine::CancellationTokenSource();
    auto cycle = ConnectionCycle(shared_from_this(), mainCycleCancellationTokenSource.Token());
    mainCycleTask = cycle;
    // The weak pointer lets the continuation do nothing if the client is gone by the time the
    // cycle ends.
    cycle.ContinueWith([weak = weak_from_this()](const engine::Task<>& ended) {
        if (auto self = weak.lock()) {
            self->OnCycleEnded(ended);
        }
    });
}

void BaseApiClient::OnCycleEnded(const engine::Task<>& cycle) {
    if (cycle.IsFaulted()) {
        CrossPromoDebug::Log(CrossPromoDebug::ApiClient, CrossPromoDebug::ErrorText(cycle.Exception()));
    }
    // A cycle that completed normally leaves the client connected. Otherwise both steps are
    // walked: after a fault the first one moves the status, after Disconnect it is already done
    // and only the second has an effect.
    if (cycle.IsFaulted() || cycle.IsCanceled()) {
        TryDisconnecting();
        TryDisconnected();
    }
}

void BaseApiClient::Disconnect() {
    TryDisconnecting();
    // With a cycle still running the last step is left to OnCycleEnded. Once connected the cycle
    // has normally completed, so the client becomes disconnected right here.
    if (!mainCycleTask || mainCycleTask->IsCompleted()) {
        TryDisconnected();
    }
}

engine::Task<> BaseApiClient::ConnectionCycle(std::shared_ptr<BaseApiClient> self,
                                              engine::CancellationToken token) {
    self->downloadingQueue->SetExecutionCancellationToken(token);
    Configuration configuration = co_await RequestAdSourcesConfigurationAsync(self, token);
    // Must precede the configuration event: its listeners may start downloads, which
    // DownloadFileAsync refuses before the status is Connected.
    self->TryConnected();
    // Not wrapped by Raise: an exception that escapes here faults the cycle, and OnCycleEnded then
    // disconnects the client.
    self->configurationReceived.Invoke(configuration);
}

// Returns only with a configuration, so it ends otherwise just by cancellation or another escaping
// exception. A null answer and a logged error take the same path to the pause.
engine::Task<IApiClient::Configuration> BaseApiClient::RequestAdSourcesConfigurationAsync(
    std::shared_ptr<BaseApiClient> self, engine::CancellationToken token) {
    int pause = FirstPauseMilliseconds;
    while (true) {
        co_await Http::TaskExtensions::WaitForInternetReachableAsync(token);
        Configuration configuration;
        try {
            configuration = co_await self->GetAdSourcesConfigurationAsync(token);
        } catch (const engine::OperationCanceledException&) {
            throw;
        } catch (const std::exception& error) {
            CrossPromoDebug::Log(CrossPromoDebug::ApiClient, error.what());
        }
        if (configuration) {
            co_return configuration;
        }
        CrossPromoDebug::Log(CrossPromoDebug::ApiClient, "Failed to get cross-promo promotion data.");
        co_await engine::Tasks::Delay(pause, token, engine::TimeClock::Realtime);
        // The pause doubles after each failure until it reaches the longest one, and then stays
        // there.
        pause = std::min(pause * 2, LongestPauseMilliseconds);
    }
}

engine::Task<Http::DownloadFileResponse> BaseApiClient::DownloadFileAsync(std::string url, std::string path,
                                                                          std::optional<std::string> eTag,
                                                                          engine::CancellationToken token) {
    // The refusal comes as a faulted task rather than a direct throw, so callers meet it where
    // they await the download.
    if (status != ConnectionStatus::Connected) {
        return engine::Task<Http::DownloadFileResponse>::FromException(
            std::make_exception_ptr(engine::InvalidOperationException("Connection is not ready.")));
    }
    // Either the caller's token or the end of the connection cancels the download.
    auto linked = engine::CancellationTokenSource::CreateLinkedTokenSource(
        token, mainCycleCancellationTokenSource.Token());
    return Download(downloadingQueue, std::move(url), std::move(path), std::move(eTag), std::move(linked));
}

// Static and given the queue itself, so a running download does not need the client to stay alive.
engine::Task<Http::DownloadFileResponse> BaseApiClient::Download(
    std::shared_ptr<Http::DownloadingQueue> queue, std::string url, std::string path,
    std::optional<std::string> eTag, engine::CancellationTokenSource linked) {
    auto request = std::make_shared<Http::DownloadFileRequest>(std::move(url), std::move(path),
                                                               std::move(eTag), linked.Token());
    queue->Enqueue(request);
    // The linked source lives as long as the download it cancels.
    co_return co_await request->Task();
}

}  // namespace Modules::CrossPromo
