#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/Texture2D.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/CrosspromoPlugin/Runtime/Scripts/AbTest/ICrossPromoAbTestData.h"
#include "game/CrosspromoPlugin/Runtime/Scripts/AdSources/AdSources.h"
#include "game/CrosspromoPlugin/Runtime/Scripts/Views/AdWebView.h"
#include "game/CrosspromoPlugin/Runtime/Scripts/Views/ViewController.h"

namespace Modules::CrossPromo {

enum class TypeOfCreative { None = 0, Video = 1, PlayableAd = 2, Banner = 3 };

// The full-screen cross-promotion ad: plays the ad's creatives in the template's order (a video, a
// playable page, a banner), offers skip and close after the remotely tuned delays (unscaled time),
// opens the promoted game's store page on a tap, reports the result once when it closes and then
// destroys its object.
class InterstitialViewControllerBase : public ViewController, public IInterstitialView {
public:
    // How long a playable page may take to load, or stay after an error, before the view moves on
    // as its "close" would.
    static constexpr double kPlayablePageTimeout = 5.0;

    engine::Event<InterstitialViewControllerBase&> VideoPlayComplete;

    std::vector<TypeOfCreative> displaySequence;
    engine::Ref<engine::Button> videoOverlayButton;
    engine::Ref<engine::Button> skipButton;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Button> infoButton;
    engine::Ref<engine::Image> background;
    engine::Ref<engine::Text> warningText;
    engine::Ref<engine::AspectRatioFitter> aspectFitter;
    engine::Ref<engine::Image> bannerImage;
    std::shared_ptr<ICrossPromoAbTestData> AbTestData;

    std::shared_ptr<InterstitialAdContent> Content() const;
    bool IsPlayableAdExists() const;
    bool IsBannerExists() const;
    bool IsNeedShowSkipButton() const;
    float TimeToWait() const;
    bool IsNeedAutoClosing() const;
    const AdWebView& WebView() const noexcept { return *webView; }
    AdWebView& WebView() noexcept { return *webView; }
    int CurrentQueueIndex() const noexcept { return currentQueueIndex; }
    std::size_t QueueSize() const noexcept { return queue.size(); }

    void ShowAd(std::shared_ptr<InterstitialAdContent> content) override;
    void CloseAd(bool destroying) override;
    virtual void ShowVideo();
    virtual void PauseVideo();
    virtual void ShowPlayableAd();
    virtual void ShowPlayableAdRuntime();
    virtual void ShowPlayableAdInEditor();
    virtual void ShowBanner();

    // The tap on the ad: the overlay button or the page's "open".
    void OpenStore();
    void ShowNextCreative(bool toCloseIfLast);
    void ShowCurrentCreative();
    void StartShowButtons(float seconds);
    void ActivateButtons(bool skip);
    void DeactivateButtons();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void ListRefs(engine::RefVisitor& refs) override;

protected:
    InterstitialViewControllerBase();
    InterstitialViewControllerBase(const InterstitialViewControllerBase& other);

private:
    void BuildSequence();
    void LoadBanner();
    void OnSkipPressed();
    void OnClosePressed();
    void OnInfoPressed() {}
    void OnVideoEnded(AdVideoPlayer& player);
    void OnPageClosed();
    void OnPageFailed();
    void SetShown(const engine::Ref<engine::Button>& button, bool shown);

    std::unique_ptr<AdWebView> webView;
    std::vector<std::function<void()>> queue;
    int currentQueueIndex = 0;
    // The unscaled time at which the pending button delay ends.
    std::optional<double> showButtonTimer;
    // The unscaled time by which a playable page on screen must have loaded.
    std::optional<double> playablePageDeadline;
    std::shared_ptr<engine::Texture2D> bannerTexture;
};

// The interstitial source's view: the base with a radial countdown of the button delay.
class InterstitialViewController final
    : public engine::ComponentT<InterstitialViewController, InterstitialViewControllerBase> {
public:
    engine::Ref<engine::Image> timerImage;
    engine::Ref<engine::GameObject> timeRemain;
    engine::Ref<engine::Text> durationText;
    bool timeRemainVisible = false;

    void ShowAd(std::shared_ptr<InterstitialAdContent> content) override;
    void ShowPlayableAd() override;
    void ShowBanner() override;
    void OnEnable() override;
    // After the frame's updates, so the countdown shows this frame's playback time.
    void LateUpdate() override;
    void ListRefs(engine::RefVisitor& refs) override;

    // The countdown text of `remaining` seconds: rounded to the nearest whole second, halves to even.
    static std::string CountdownText(double remaining);

private:
    void SetCountdownShown(bool shown);
};

}  // namespace Modules::CrossPromo
