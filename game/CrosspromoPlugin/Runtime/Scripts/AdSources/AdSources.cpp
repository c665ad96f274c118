/*
 * Loads and shows two kinds of ads and drives a source's loading cycle. A director starts
 * RunLoadingCycleAsync, which comes back to LoadAdContentAsync here for the files of each picked
 * promotion; a later ShowAd reaches ShowAdContent with the prepared content. Source events are
 * passed on to the CrossPromoService singleton. The director holds the cycle's task and its
 * cancellation source as a pair: both are replaced at a start and both are dropped once a shutdown
 * has waited the cycle out.
 */
#include "game/CrosspromoPlugin/Runtime/Scripts/AdSources/AdSources.h"

#include <exception>

#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "game/CrosspromoPlugin/Runtime/Scripts/ApiClient/CrossPromoSettings.h"
#include "game/CrosspromoPlugin/Runtime/Scripts/Service/CrossPromoService.h"

namespace Modules::CrossPromo {

void AdSourceEvents::RaiseAdAvailable(AdType type) {
    CrossPromoService::Instance()->RaiseAdAvailableEvent(type);
}
void AdSourceEvents::RaiseAdStarted(AdType type) {
    CrossPromoService::Instance()->RaiseAdStartedEvent(type);
}
void AdSourceEvents::RaiseAdClosed(AdType type, const AdImpressionResult& result) {
    CrossPromoService::Instance()->RaiseAdClosedEvent(type, result);
}

InterstitialAdSource::InterstitialAdSource(std::optional<std::string> template_)
    : viewTemplate(template_ ? *template_ : InternalSettings::Instance()->Controller()) {}

engine::Task<std::shared_ptr<InterstitialAdContent>> InterstitialAdSource::LoadAdContentAsync(
    std::shared_ptr<IInterstitialAdData> adData, std::shared_ptr<ContentProvider> provider,
    engine::CancellationToken token) {
    return Load(Identifier(), std::move(adData), std::move(provider), std::move(token));
}

// Static with arguments taken by value, so the coroutine frame owns what it uses across the waits
// and does not depend on the source object.
engine::Task<std::shared_ptr<InterstitialAdContent>> InterstitialAdSource::Load(
    std::string identifier, std::shared_ptr<IInterstitialAdData> adData,
    std::shared_ptr<ContentProvider> provider, engine::CancellationToken token) {
    // Strictly taller counts as portrait: 1080x1920 takes the portrait addresses, while 1920x1080
    // and a square 1000x1000 take the landscape ones. The size is read once, so all three files
    // keep one orientation even if the device is turned during the waits.
    const bool portrait = engine::Screen::Height() > engine::Screen::Width();
    const auto loadFile =
        [&](const std::string& url,
            const char* extension) -> engine::Task<std::shared_ptr<IContentFileDescriptor>> {
        // A missing address gives a finished task with a null descriptor rather than an error, so
        // it does not cost the promotion one of its load attempts.
        if (url.empty()) {
            CrossPromoDebug::Log(
                CrossPromoDebug::AdSource,
                "Cross-Promo Type:[" + identifier + "] Extension:[" + extension + "] Url is null.");
            return engine::Task<std::shared_ptr<IContentFileDescriptor>>::FromResult(
                std::shared_ptr<IContentFileDescriptor>());
        }
        return provider->RequestFileAsync(url, extension, identifier, token);
    };
    // The addresses are named before the waits: a temporary of a conditional kept across a co_await
    // is destroyed twice by this compiler.
    const std::string videoUrl = portrait ? adData->VideoPortraitUrl() : adData->VideoLandscapeUrl();
    const std::string playableUrl =
        portrait ? adData->PlayableAdPortraitUrl() : adData->PlayableAdLandscapeUrl();
    const std::string imageUrl = portrait ? adData->BannerPortraitUrl() : adData->BannerLandscapeUrl();
    // The files are requested one after another. An exception from one of them leaves the
    // coroutine, and the next attempt asks for all three again.
    auto video = co_await loadFile(videoUrl, "mp4");
    auto playable = co_await loadFile(playableUrl, "html");
    auto image = co_await loadFile(imageUrl, "jpg");
    co_return std::make_shared<InterstitialAdContent>(adData, video, playable, image);
}

void InterstitialAdSource::ShowAdContent(const std::string& placement,
                                         const std::shared_ptr<InterstitialAdContent>& content) {
    CrossPromoDebug::Log(CrossPromoDebug::Interstitial,
                         "Show interstitial '" + content->AdData().PromotionName() + "'");
    content->SetPlacement(placement);
    // An empty template name is treated like a template that failed to load. The exceptions thrown
    // here are caught by ShowAd, which closes the ad as NotSupported.
    const engine::GameObject* loaded = viewTemplate.empty() ? nullptr : engine::Templates::Load(viewTemplate);
    if (loaded == nullptr) {
        throw engine::InvalidOperationException("The interstitial view template '" + viewTemplate +
                                                "' of the internal cross-promotion settings is missing.");
    }
    engine::GameObject* view = engine::Object::Instantiate(loaded);
    auto* shown = view != nullptr ? view->GetComponent<IInterstitialView>() : nullptr;
    if (shown == nullptr) {
        // The instance already exists at this point, so it is destroyed before the throw;
        // otherwise an object without a usable view would stay behind.
        if (view != nullptr) {
            engine::Object::Destroy(view);
        }
        throw engine::InvalidOperationException("The interstitial view template '" + viewTemplate +
                                                "' has no interstitial view.");
    }
    shown->ShowAd(content);
    // Reached only when the view took the ad without throwing, so a failed show asks for no
    // reload.
    CrossPromoService::Instance()->ReloadWaterfall();
}

engine::Task<std::shared_ptr<InGameVideoAdContent>> InGameVideoAdSource::LoadAdContentAsync(
    std::shared_ptr<IInGameVideoAdData> adData, std::shared_ptr<ContentProvider> provider,
    engine::CancellationToken token) {
    // The portrait video wins whatever the screen's orientation; the landscape one is used only
    // when the portrait address is empty.
    const std::string url =
        !adData->VideoPortraitUrl().empty() ? adData->VideoPortraitUrl() : adData->VideoLandscapeUrl();
    auto file = co_await provider->RequestFileAsync(url, "mp4", "InGameVideo", token);
    co_return std::make_shared<InGameVideoAdContent>(adData, file);
}

void InGameVideoAdSource::ShowAdContent(const std::string&, const std::shared_ptr<InGameVideoAdContent>&) {
    throw engine::InvalidOperationException("Cannot show ad of this type by direct invokation.");
}

void AdSourceDirector::StartLoadingCycle(std::shared_ptr<ContentProvider> contentProvider) {
    // Only a cycle still running blocks a start. One that ended by itself, for example on an empty
    // queue, leaves a completed task here and is replaced below.
    if (loadingCycleTask && !loadingCycleTask->IsCompleted()) {
        if (isShuttingDown) {
            throw engine::InvalidOperationException("Cannot start loading cycle because it's shutting down.");
        }
        return;
    }
    loadingCycleTask.reset();
    loadingCycleCancellationTokenSource.reset();
    CrossPromoDebug::Log("[" + source->Identifier() + " Director] Start loading cycle.");
    // A cancelled source stays cancelled, so each cycle gets a fresh one, created before its token
    // is taken.
    loadingCycleCancellationTokenSource.emplace();
    auto cycle = source->RunLoadingCycleAsync(std::move(contentProvider),
                                              loadingCycleCancellationTokenSource->Token());
    loadingCycleTask = cycle;
    // The continuation captures nothing, so it may run after the director is gone. A cancelled
    // cycle is not faulted and leaves no line here.
    cycle.ContinueWith([](const engine::Task<>& ended) {
        if (ended.IsFaulted()) {
            CrossPromoDebug::Log("Task exception: " + CrossPromoDebug::ErrorText(ended.Exception()));
        }
    });
}

engine::Task<> AdSourceDirector::ShutdownLoadingCycle() {
    return Shutdown(this);
}

// Works through a raw pointer, so the director must outlive the returned task. Without a started
// cycle it finishes at once.
engine::Task<> AdSourceDirector::Shutdown(AdSourceDirector* self) {
    if (!self->loadingCycleTask) {
        co_return;
    }
    self->isShuttingDown = true;
    self->loadingCycleCancellationTokenSource->Cancel();
    // A copy of the task is awaited, so the wait does not rely on the member staying set.
    const auto cycle = *self->loadingCycleTask;
    try {
        co_await cycle;
    } catch (...) {
        // Its end, whatever it is, is what was waited for.
    }
    CrossPromoDebug::Log("[" + self->source->Identifier() + " Director] Shutdown loading cycle.");
    // The pair is dropped only after the cycle has ended; from here StartLoadingCycle works again
    // instead of throwing.
    self->loadingCycleCancellationTokenSource.reset();
    self->loadingCycleTask.reset();
    self->isShuttingDown = false;
}

}  // namespace Modules::CrossPromo
