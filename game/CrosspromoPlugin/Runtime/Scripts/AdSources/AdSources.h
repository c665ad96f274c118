#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/CrosspromoPlugin/Runtime/Scripts/AdSources/CommonAdSource.h"

namespace Modules::CrossPromo {

// What a cross-promotion interstitial view offers its source: the template's root carries it.
class IInterstitialView {
public:
    virtual ~IInterstitialView() = default;
    virtual void ShowAd(std::shared_ptr<InterstitialAdContent> content) = 0;
};

// Full-screen ads of a video, a playable page and a banner image (any may be missing), shown by a
// new view made from the interstitial view template; every show asks the service for a reload.
class InterstitialAdSource final : public CommonAdSource<InterstitialAdContent, IInterstitialAdData> {
public:
    // The template from the internal settings when none is given.
    explicit InterstitialAdSource(std::optional<std::string> viewTemplate = std::nullopt);

    std::string Identifier() const override { return "Interstitial"; }
    AdType Type() const override { return AdType::Interstitial; }

protected:
    InterstitialAdSourceConfiguration* ConfigurationOf(
        const IAdSourcesConfigurationContext& configuration) const override {
        return configuration.Interstitial();
    }
    engine::Task<std::shared_ptr<InterstitialAdContent>> LoadAdContentAsync(
        std::shared_ptr<IInterstitialAdData> adData, std::shared_ptr<ContentProvider> provider,
        engine::CancellationToken token) override;
    void ShowAdContent(const std::string& placement,
                       const std::shared_ptr<InterstitialAdContent>& content) override;

private:
    static engine::Task<std::shared_ptr<InterstitialAdContent>> Load(
        std::string identifier, std::shared_ptr<IInterstitialAdData> adData,
        std::shared_ptr<ContentProvider> provider, engine::CancellationToken token);
    std::string viewTemplate;
};

// The small video window's ads; the in-game video view takes them out itself.
class InGameVideoAdSource final : public CommonAdSource<InGameVideoAdContent, IInGameVideoAdData> {
public:
    std::string Identifier() const override { return "InGameVideo"; }
    AdType Type() const override { return AdType::InGameVideo; }
    std::shared_ptr<InGameVideoAdContent> CheckoutAdContentToShowInternal(const std::string& placement) {
        return CheckoutAdContentToShow(placement, {});
    }

protected:
    InGameVideoAdSourceConfiguration* ConfigurationOf(
        const IAdSourcesConfigurationContext& configuration) const override {
        return configuration.InGameVideo();
    }
    engine::Task<std::shared_ptr<InGameVideoAdContent>> LoadAdContentAsync(
        std::shared_ptr<IInGameVideoAdData> adData, std::shared_ptr<ContentProvider> provider,
        engine::CancellationToken token) override;
    // Always throws: the in-game window shows these ads, never a direct request.
    void ShowAdContent(const std::string& placement,
                       const std::shared_ptr<InGameVideoAdContent>& content) override;
};

// Starts and shuts down one source's loading cycle.
class AdSourceDirector {
public:
    explicit AdSourceDirector(std::shared_ptr<IAdSource> adSource) : source(std::move(adSource)) {}

    const std::shared_ptr<IAdSource>& AdSource() const noexcept { return source; }
    // Ignored while a cycle runs; throws InvalidOperationException while shutting down.
    void StartLoadingCycle(std::shared_ptr<ContentProvider> contentProvider);
    engine::Task<> ShutdownLoadingCycle();

private:
    static engine::Task<> Shutdown(AdSourceDirector* self);

    std::shared_ptr<IAdSource> source;
    std::optional<engine::Task<>> loadingCycleTask;
    std::optional<engine::CancellationTokenSource> loadingCycleCancellationTokenSource;
    bool isShuttingDown = false;
};

}  // namespace Modules::CrossPromo
