/*
 * Keeps one prepared ad waiting behind the one on screen, using two slots. The loading cycle fills
 * nextAdContent, a checkout moves that ad to currentAdContent, and the emptied first slot is what
 * makes the cycle load another. The ad's impression result comes back through a callback that
 * frees the second slot. Configure or Refresh has to supply a queue before RunLoadingCycleAsync,
 * because a cycle without promotions ends at once. Derived classes provide their part of the
 * configuration, the loading and the showing.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/async/CancellationTokenSource.h"
#include "engine/async/Tasks.h"
#include "engine/async/TimeClock.h"
#include "engine/base/Exceptions.h"
#include "game/CrosspromoPlugin/Runtime/Scripts/AdSources/IAdSource.h"
#include "game/CrosspromoPlugin/Runtime/Scripts/Common/CrossPromoDebug.h"
#include "game/HttpPlugin/Runtime/Policies/TaskExtensions.h"

namespace Modules::CrossPromo {

// The loading cycle shared by the sources: walk the waterfall, prepare the next promotion's ad (three
// attempts, 1 s and 2 s apart, each once the internet is reachable; 2 s before the next promotion
// after a failed one), hold it until a show checks it out, and report it to the service. Main thread;
// shared object (std::make_shared), its cycle keeps it alive.
template <class TAdContent, class TAdData>
class CommonAdSource : public IAdSource,
                       public std::enable_shared_from_this<CommonAdSource<TAdContent, TAdData>> {
public:
    // While an ad is held the cycle looks at the slot once per interval, so loading a replacement
    // can begin up to a second after a checkout.
    static constexpr int ReadyPollMilliseconds = 1000;
    static constexpr int FailedPromotionPauseMilliseconds = 2000;
    // Counts all tries for one promotion, the first included, not just the repeats.
    static constexpr int Attempts = 3;

    bool IsShowing() const override { return currentAdContent != nullptr; }
    bool IsAdAvailable() const override { return nextAdContent != nullptr; }
    const std::shared_ptr<IAdImpressionQueue<TAdData>>& ImpressionQueue() const { return impressionQueue; }

    // A configuration without this kind leaves the present queue as it is, which may be none.
    void Configure(const IAdSourcesConfigurationContext& configuration) override {
        if (auto* own = ConfigurationOf(configuration)) {
            impressionQueue = own->CreateAdImpressionQueue();
        }
    }
    // Works on the queue it has; a configuration without this kind empties it.
    void Refresh(const IAdSourcesConfigurationContext& configuration) override {
        auto* own = ConfigurationOf(configuration);
        if (!impressionQueue) {
            Configure(configuration);
        } else if (own != nullptr) {
            // The queue object stays and only its contents change, so a running cycle sees the new
            // promotions at its next pick. In an AdImpressionWaterfall the position survives too:
            // index 4 with a new count of 3 becomes 1, and the next pick starts at 2.
            impressionQueue->RefreshQueue(*own->CreateAdImpressionQueue());
        } else {
            impressionQueue->RefreshQueue(AdImpressionWaterfall<TAdData>());
        }
    }

    engine::Task<> RunLoadingCycleAsync(std::shared_ptr<ContentProvider> contentProvider,
                                        engine::CancellationToken token) override {
        return Cycle(this->shared_from_this(), std::move(contentProvider), std::move(token));
    }

    void ShowAd(const std::string& placement, ImpressionCallback callback) override {
        // Null means the callback has already been answered with Busy or NotAvailable, so nothing
        // more is owed to the caller.
        auto content = CheckoutAdContentToShow(placement, std::move(callback));
        if (!content) {
            return;
        }
        // Raised before the show is tried, so listeners hear of a start even when ShowAdContent
        // then throws.
        AdSourceEvents::RaiseAdStarted(Type());
        try {
            ShowAdContent(placement, content);
        } catch (const std::exception& error) {
            // The ad would stay checked out and the caller unanswered: it closes as not supported.
            CrossPromoDebug::Log(CrossPromoDebug::AdSource, "[" + Identifier() + "] " + error.what());
            content->SetImpressionResult(AdImpressionResult(AdImpressionStatus::NotSupported, placement));
        }
    }

    // Moves the prepared ad to the shown slot, or answers the callback Busy or NotAvailable.
    std::shared_ptr<TAdContent> CheckoutAdContentToShow(const std::string& placement,
                                                        ImpressionCallback callback) {
        AdImpressionStatus status = AdImpressionStatus::NotAvailable;
        // Checked first: while one ad is on screen a prepared one stays in its slot and the caller
        // gets Busy.
        if (IsShowing()) {
            status = AdImpressionStatus::Busy;
        } else if (nextAdContent) {
            currentAdContent = std::move(nextAdContent);
            nextAdContent.reset();
            // The source owns the content and the content holds this callback, so a strong pointer
            // would form a cycle that keeps both alive. It is added ahead of the caller's own
            // callback.
            std::weak_ptr<CommonAdSource> weak = this->shared_from_this();
            currentAdContent->AddImpressionCallback([weak](const AdImpressionResult& result) {
                if (auto self = weak.lock()) {
                    self->OnAdClosed(result);
                }
            });
            currentAdContent->AddImpressionCallback(std::move(callback));
            return currentAdContent;
        }
        if (callback) {
            callback(AdImpressionResult(status, placement));
        }
        return nullptr;
    }

protected:
    // This source's part of a configuration, or nothing.
    virtual AdSourceConfiguration<TAdData>* ConfigurationOf(
        const IAdSourcesConfigurationContext& configuration) const = 0;
    virtual engine::Task<std::shared_ptr<TAdContent>> LoadAdContentAsync(
        std::shared_ptr<TAdData> adData, std::shared_ptr<ContentProvider> provider,
        engine::CancellationToken token) = 0;
    virtual void ShowAdContent(const std::string& placement, const std::shared_ptr<TAdContent>& content) = 0;

    void Log(const std::string& message) const { CrossPromoDebug::Log("[" + Identifier() + "] " + message); }

    std::shared_ptr<IAdImpressionQueue<TAdData>> impressionQueue;

private:
    // Frees the shown slot before raising the event, so IsShowing is already false by then. With
    // the slot already empty, the event is still raised.
    void OnAdClosed(const AdImpressionResult& result) {
        Log("ShowAdResult: " + result.ToString() + ".");
        if (currentAdContent) {
            currentAdContent->Dispose();
            currentAdContent.reset();
        }
        AdSourceEvents::RaiseAdClosed(Type(), result);
    }

    static engine::Task<> Cycle(std::shared_ptr<CommonAdSource> self,
                                std::shared_ptr<ContentProvider> provider, engine::CancellationToken token) {
        if (!self->impressionQueue || self->impressionQueue->Count() == 0) {
            self->Log("Shutdown loading cycle. Impression queue is empty.");
            co_return;
        }
        int nextAttemptDelay = 0;
        while (!token.IsCancellationRequested()) {
            if (self->IsAdAvailable()) {
                // This delay does not throw on cancellation; the loop condition notices it
                // instead, so the cleanup after the loop still runs.
                co_await Http::TaskExtensions::DelayWithoutException(ReadyPollMilliseconds, token);
                continue;
            }
            if (nextAttemptDelay > 0) {
                co_await Http::TaskExtensions::DelayWithoutException(nextAttemptDelay, token);
                nextAttemptDelay = 0;
                // Checked again after the pause so that a cancelled cycle does not take another
                // promotion from the queue and move its position.
                if (token.IsCancellationRequested()) {
                    break;
                }
            }
            // Null comes from a queue emptied by a refresh or, with an AdImpressionWaterfall, when
            // each promoted game is already installed. It ends the cycle, and a later Refresh does
            // not restart it.
            auto adData = self->impressionQueue->GetNextItem();
            if (!adData) {
                self->Log("Impression queue is empty.");
                break;
            }
            std::shared_ptr<TAdContent> content;
            try {
                content = co_await LoadWithRetries(self, adData, provider, token);
            } catch (const std::exception&) {
                // A cancelled load lands here too, but its pause is not waited for: the loop
                // condition sees the cancelled token first.
                nextAttemptDelay = FailedPromotionPauseMilliseconds;
            }
            if (content) {
                self->Log("next ad content is available");
                // The slot is filled before the event, so IsAdAvailable is already true when the
                // event is raised.
                self->nextAdContent = std::move(content);
                AdSourceEvents::RaiseAdAvailable(self->Type());
            }
        }
        self->Log("Exit from loading cycle.");
        // An ad that was not checked out has no closing callback to dispose it, so that happens
        // here.
        if (self->nextAdContent) {
            self->nextAdContent->Dispose();
        }
        self->nextAdContent.reset();
        self->currentAdContent.reset();
        // Comes after the cleanup on purpose: a cancelled run ends as cancelled, while one that
        // ran out of promotions completes normally.
        token.ThrowIfCancellationRequested();
    }

    // Returns the first content that loads. With three failures the trace is: attempt 1 fails,
    // delay 1000; attempt 2 fails, delay 2000; attempt 3 fails and an exception tells the cycle to
    // move on to the next promotion.
    static engine::Task<std::shared_ptr<TAdContent>> LoadWithRetries(
        std::shared_ptr<CommonAdSource> self, std::shared_ptr<TAdData> adData,
        std::shared_ptr<ContentProvider> provider, engine::CancellationToken token) {
        int attempts = 0;
        int delay = 0;
        while (true) {
            if (delay > 0) {
                co_await engine::Tasks::Delay(delay, token, engine::TimeClock::Realtime);
            }
            // Waited for before each try, so time spent offline does not use up the attempts.
            co_await Http::TaskExtensions::WaitForInternetReachableAsync(token);
            bool failed = false;
            try {
                co_return co_await self->LoadAdContentAsync(adData, provider, token);
            } catch (const engine::OperationCanceledException&) {
                self->Log("Cancel to download ad content.");
                // Cancellation is passed on at once and is not counted as a failed attempt; this
                // handler must stand before the general one.
                throw;
            } catch (const std::exception&) {
                failed = true;
            }
            if (failed) {
                ++attempts;
                self->Log("Failed to download ad content.");
                if (attempts >= Attempts) {
                    throw engine::Exception("Failed to request ad content.");
                }
                delay = attempts * 1000;
            }
        }
    }

    std::shared_ptr<TAdContent> currentAdContent;
    std::shared_ptr<TAdContent> nextAdContent;
};

}  // namespace Modules::CrossPromo
