/*
 * Runs a full-screen ad as a queue of show steps. ShowAd takes the remote settings and the
 * content, BuildSequence preloads the creatives and queues a step for each one present, and the
 * first step starts at once. Button taps, the end of the video and page events then move
 * currentQueueIndex on or close the ad, while Update checks two deadlines: one for the delayed
 * buttons, one for a page still loading. Those events arrive only between OnEnable and OnDisable.
 * The derived view overrides some steps to add a countdown, which it refreshes in LateUpdate from
 * the playback time.
 */
#include "game/CrosspromoPlugin/Runtime/Scripts/Views/InterstitialViewController.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/DeadlineSlack.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RefVisitor.h"
#include "engine/scene/Time.h"
#include "engine/storage/File.h"
#include "engine/ui/RectTransform.h"
#include "game/CrosspromoPlugin/Runtime/Scripts/Common/CrossPromoDebug.h"
#include "game/CrosspromoPlugin/Runtime/Scripts/Service/CrossPromoService.h"

namespace Modules::CrossPromo {

namespace {

void Log(const std::string& message) {
    CrossPromoDebug::Log(CrossPromoDebug::Interstitial, message);
}

// Unscaled time keeps the ad's deadlines running even when the game slows or stops its own time
// scale. Deadlines are stored as absolute values of this clock, so compare them only with it.
double Now() {
    return engine::Time::UnscaledTimeAsDouble();
}

bool Exists(const std::shared_ptr<IContentFileDescriptor>& file) {
    return file != nullptr && engine::File::Exists(file->Path());
}

void SetActive(const engine::Ref<engine::Image>& image, bool shown) {
    if (auto* element = image.Get()) {
        element->GetGameObject().SetActive(shown);
    }
}

void SetActive(const engine::Ref<engine::Text>& text, bool shown) {
    if (auto* element = text.Get()) {
        element->GetGameObject().SetActive(shown);
    }
}

}  // namespace

InterstitialViewControllerBase::InterstitialViewControllerBase() : webView(std::make_unique<AdWebView>()) {}

// A copy shares the template's settings and references but gets a web view of its own. The queue,
// both deadlines, the banner texture, AbTestData and the VideoPlayComplete listeners are not
// copied and start empty.
InterstitialViewControllerBase::InterstitialViewControllerBase(const InterstitialViewControllerBase& other)
    : ViewController(other),
      displaySequence(other.displaySequence),
      videoOverlayButton(other.videoOverlayButton),
      skipButton(other.skipButton),
      closeButton(other.closeButton),
      infoButton(other.infoButton),
      background(other.background),
      warningText(other.warningText),
      aspectFitter(other.aspectFitter),
      bannerImage(other.bannerImage),
      webView(std::make_unique<AdWebView>()) {}

// Null when there is no ad or when the ad is of another content type, so callers must check the
// result.
std::shared_ptr<InterstitialAdContent> InterstitialViewControllerBase::Content() const {
    return std::dynamic_pointer_cast<InterstitialAdContent>(AdContent);
}

bool InterstitialViewControllerBase::IsPlayableAdExists() const {
    const auto content = Content();
    return content && content->PlayableAdFile() != nullptr;
}

bool InterstitialViewControllerBase::IsBannerExists() const {
    const auto content = Content();
    return content && content->ImageFile() != nullptr;
}

// Skip makes sense only when a video has something to give way to. A video alone, or a page or
// banner without a video, gets the close button instead.
bool InterstitialViewControllerBase::IsNeedShowSkipButton() const {
    return IsVideoExists() && (IsPlayableAdExists() || IsBannerExists());
}

// The delay depends on which button will appear, so the choice here must match the one Update
// passes to ActivateButtons. Without settings it is 0, and the button comes up on the next Update.
float InterstitialViewControllerBase::TimeToWait() const {
    if (!AbTestData) {
        return 0.0f;
    }
    return IsNeedShowSkipButton() ? AbTestData->xPromoInterstitialSkipButtonShowDelay()
                                  : AbTestData->xPromoInterstitialCloseButtonShowDelay();
}

bool InterstitialViewControllerBase::IsNeedAutoClosing() const {
    return AbTestData && AbTestData->xPromoInterstitialCloseOnCLick();
}

void InterstitialViewControllerBase::ShowAd(std::shared_ptr<InterstitialAdContent> content) {
    if (const auto service = CrossPromoService::Instance()) {
        AbTestData = service->AbTestData();
    }
    IsClicked = false;
    SetActive(bannerImage, false);
    SetActive(warningText, false);
    if (auto* image = background.Get(); image != nullptr && AbTestData) {
        image->SetColor(AbTestData->xPromoInterstitialBackgroundColor());
    }
    // Must be set before BuildSequence, which finds out through Content() which creatives the ad
    // has.
    AdContent = std::move(content);
    if (auto* player = videoPlayer.Get();
        player != nullptr && player->VideoPlayer() != nullptr && AbTestData) {
        player->VideoPlayer()->Player().SetLooping(AbTestData->xPromoInterstitialIsVideoLooped());
    }
    BuildSequence();
    ShowCurrentCreative();
    StartShowButtons(TimeToWait());
}

// Walks the template's order and leaves out creatives the ad lacks. For Video, PlayableAd, Banner
// and an ad without a page, the queue holds two steps: 0 for the video and 1 for the banner. An
// empty displaySequence returns before the queue is touched.
void InterstitialViewControllerBase::BuildSequence() {
    if (displaySequence.empty()) {
        return;
    }
    queue.clear();
    currentQueueIndex = 0;
    const auto content = Content();
    for (const TypeOfCreative creative : displaySequence) {
        switch (creative) {
            case TypeOfCreative::Video:
                if (IsVideoExists()) {
                    if (Exists(content->VideoFile()) && videoPlayer) {
                        videoPlayer->OpenUrl(content->VideoFile()->Path());
                    }
                    // The step calls a virtual method, so a derived view's override runs.
                    // Capturing this is sound because the queue belongs to the view.
                    queue.emplace_back([this] { ShowVideo(); });
                }
                break;
            case TypeOfCreative::PlayableAd:
                if (IsPlayableAdExists()) {
                    // The page starts loading here, while earlier creatives are still showing. If
                    // its file is missing the step is queued all the same, and ShowPlayableAd
                    // moves on when it finds no web view.
                    if (Exists(content->PlayableAdFile())) {
                        const auto* rect = GetGameObject().GetComponent<engine::RectTransform>();
                        webView->Create(rect != nullptr ? rect->GetRect() : engine::Rect{});
                        const auto service = CrossPromoService::Instance();
                        const auto& cache = service ? service->Content() : nullptr;
                        webView->LoadFromFile(content->PlayableAdFile()->Path(),
                                              cache ? cache->RootPath() : "");
                    }
                    queue.emplace_back([this] { ShowPlayableAd(); });
                }
                break;
            case TypeOfCreative::Banner:
                if (IsBannerExists()) {
                    LoadBanner();
                    queue.emplace_back([this] { ShowBanner(); });
                }
                break;
            case TypeOfCreative::None:
                break;
        }
    }
}

void InterstitialViewControllerBase::LoadBanner() {
    const auto content = Content();
    const auto file = content ? content->ImageFile() : nullptr;
    if (!Exists(file)) {
        Log("End Card file not found by URL: " + (file ? file->Path() : std::string()));
        return;
    }
    // The 2 by 2 size is just a starting point; the aspect ratio below is read after the image has
    // been decoded.
    bannerTexture = engine::Texture2D::Create(2, 2);
    if (!bannerTexture->LoadImage(engine::File::ReadAllBytes(file->Path()))) {
        Log("End Card file cannot be decoded: " + file->Path());
        bannerTexture.reset();
        return;
    }
    if (auto* fitter = aspectFitter.Get()) {
        // The casts keep the fraction: a 1080 by 1920 image gives 0.5625.
        fitter->SetAspectRatio(static_cast<float>(bannerTexture->Width()) /
                               static_cast<float>(bannerTexture->Height()));
    }
    if (auto* image = bannerImage.Get()) {
        if (!image->GetMaterial()) {
            image->SetMaterial(engine::Material::Create());
        }
        image->GetMaterial()->SetTexture("_MainTex", bannerTexture);
    }
}

void InterstitialViewControllerBase::ShowCurrentCreative() {
    if (currentQueueIndex >= 0 && currentQueueIndex < static_cast<int>(queue.size())) {
        // Runs a copy, because a step can end in CloseAd, which clears the queue and would destroy
        // the function while it is still executing.
        auto action = queue[static_cast<std::size_t>(currentQueueIndex)];
        action();
    }
}

// The index may run past the end. With two steps, moving on from index 1 gives 2: the ad closes if
// toCloseIfLast is set, otherwise ShowCurrentCreative ignores the index and the screen stays as it
// is.
void InterstitialViewControllerBase::ShowNextCreative(bool toCloseIfLast) {
    ++currentQueueIndex;
    if (toCloseIfLast && currentQueueIndex >= static_cast<int>(queue.size())) {
        CloseAd(true);
        return;
    }
    ShowCurrentCreative();
}

void InterstitialViewControllerBase::ShowVideo() {
    SetActive(bannerImage, false);
    SetActive(warningText, false);
    StartShowButtons(TimeToWait());
    if (videoPlayer) {
        videoPlayer->Play();
    }
}

void InterstitialViewControllerBase::PauseVideo() {
    if (videoPlayer) {
        videoPlayer->Pause();
    }
    // Brings up the close button, so the viewer still has a way out when no further step follows
    // the video. A following page or banner step then sets the buttons its own way.
    ActivateButtons(false);
}

void InterstitialViewControllerBase::ShowPlayableAd() {
    SetActive(bannerImage, false);
    if (videoPlayer) {
        videoPlayer->Stop();
    }
    ShowPlayableAdRuntime();
    // The page offers its own close and store actions: no button delay may bring ours over it.
    showButtonTimer.reset();
    if (!webView->HasWebView()) {
        // The page failed to load (or was never there): nothing would be on screen.
        Log("Playable page is not available, moving on");
        ShowNextCreative(true);
        // Stop here: the call above may have shown another creative or closed the ad, so the page
        // must not be touched any more.
        return;
    }
    // The deadline covers only a page still loading. One that finished while the video played
    // needs none, and Update clears it as soon as the page is ready.
    if (!webView->IsShowReady()) {
        playablePageDeadline = Now() + kPlayablePageTimeout;
    }
    webView->Show({});
}

void InterstitialViewControllerBase::ShowPlayableAdRuntime() {
    DeactivateButtons();
}

void InterstitialViewControllerBase::ShowPlayableAdInEditor() {
    ActivateButtons(false);
}

void InterstitialViewControllerBase::ShowBanner() {
    SetActive(warningText, false);
    if (videoPlayer) {
        videoPlayer->Stop();
    }
    SetActive(bannerImage, true);
    // A delay left over from the video would otherwise fire during the banner and switch the
    // buttons again.
    showButtonTimer.reset();
    if (IsNeedShowSkipButton()) {
        SetShown(skipButton, true);
    } else {
        SetShown(closeButton, true);
    }
}

void InterstitialViewControllerBase::SetShown(const engine::Ref<engine::Button>& button, bool shown) {
    if (auto* element = button.Get()) {
        element->GetGameObject().SetActive(shown);
    }
}

// Hides both buttons and replaces any pending delay. Started at 12.0 with 5 seconds, Update brings
// a button up at about 17.0.
void InterstitialViewControllerBase::StartShowButtons(float seconds) {
    showButtonTimer.reset();
    DeactivateButtons();
    showButtonTimer = Now() + static_cast<double>(seconds);
}

void InterstitialViewControllerBase::ActivateButtons(bool skip) {
    SetShown(closeButton, !skip);
    SetShown(skipButton, skip);
}

void InterstitialViewControllerBase::DeactivateButtons() {
    SetShown(closeButton, false);
    SetShown(skipButton, false);
}

void InterstitialViewControllerBase::OpenStore() {
    // Set first, since CloseAd may run before this method returns.
    IsClicked = true;
    if (AdContent) {
        ViewController::OpenStore(AdContent->AdData().StoreId(), AdContent->AdData().StoreUrl());
    }
    if (IsNeedAutoClosing()) {
        CloseAd(true);
    } else {
        // Passing false keeps the last creative on screen after a tap, so the player finds it
        // there on coming back from the store.
        ShowNextCreative(false);
    }
}

// Does nothing until ShowAd has supplied content. The argument is ignored. OnPageClosed still
// reads webView after this returns, so the object has to outlive the call.
void InterstitialViewControllerBase::CloseAd(bool) {
    if (!AdContent) {
        return;
    }
    StopVideo();
    queue.clear();
    showButtonTimer.reset();
    playablePageDeadline.reset();
    webView->DestroyWebView();
    engine::Object::Destroy(&GetGameObject());
}

void InterstitialViewControllerBase::OnSkipPressed() {
    Log("NextButton Pressed");
    PauseVideo();
    ShowNextCreative(false);
}

void InterstitialViewControllerBase::OnClosePressed() {
    Log("CloseButton Pressed");
    CloseAd(true);
}

void InterstitialViewControllerBase::OnVideoEnded(AdVideoPlayer&) {
    // A looped video reaches its end again and again, so it neither advances the queue nor raises
    // VideoPlayComplete; the viewer leaves it with a button or a tap.
    if (AbTestData && AbTestData->xPromoInterstitialIsVideoLooped()) {
        return;
    }
    PauseVideo();
    ShowNextCreative(false);
    // Raised last, so listeners find the view already on its next step, or even closed if that
    // step was a page that could not be shown and nothing followed it.
    VideoPlayComplete.Invoke(*this);
}

// Shared by the page's own close, a load timeout and a load error. The next creative is put up
// first, so it is already in place when the page hides.
void InterstitialViewControllerBase::OnPageClosed() {
    playablePageDeadline.reset();
    ShowNextCreative(true);
    if (webView->HasWebView()) {
        webView->Hide([this] { webView->DestroyWebView(); });
    }
}

void InterstitialViewControllerBase::OnPageFailed() {
    // Only a page on screen is left behind; a page that failed while the video played is skipped
    // when its turn comes.
    if (playablePageDeadline) {
        OnPageClosed();
    }
}

// Each listener added here needs its twin in OnDisable with the same object and method, or it
// would stay attached and be added a second time on the next enable.
void InterstitialViewControllerBase::OnEnable() {
    const auto route = [](const engine::Ref<engine::Button>& button, auto* self,
                          void (InterstitialViewControllerBase::*method)()) {
        if (auto* element = button.Get()) {
            element->OnClick().AddListener(engine::Delegate<void()>(self, method));
        }
    };
    route(skipButton, this, &InterstitialViewControllerBase::OnSkipPressed);
    route(closeButton, this, &InterstitialViewControllerBase::OnClosePressed);
    route(infoButton, this, &InterstitialViewControllerBase::OnInfoPressed);
    route(videoOverlayButton, this, &InterstitialViewControllerBase::OpenStore);
    webView->OnClosedWebView.Add(this, &InterstitialViewControllerBase::OnPageClosed);
    webView->OnOpenStore.Add(this, &InterstitialViewControllerBase::OpenStore);
    webView->OnErrorReceived.Add(this, &InterstitialViewControllerBase::OnPageFailed);
    if (videoPlayer) {
        videoPlayer->LoopPointReached.Add(this, &InterstitialViewControllerBase::OnVideoEnded);
    }
    DeactivateButtons();
}

void InterstitialViewControllerBase::OnDisable() {
    const auto unroute = [](const engine::Ref<engine::Button>& button, auto* self,
                            void (InterstitialViewControllerBase::*method)()) {
        if (auto* element = button.Get()) {
            element->OnClick().RemoveListener(engine::Delegate<void()>(self, method));
        }
    };
    unroute(skipButton, this, &InterstitialViewControllerBase::OnSkipPressed);
    unroute(closeButton, this, &InterstitialViewControllerBase::OnClosePressed);
    unroute(infoButton, this, &InterstitialViewControllerBase::OnInfoPressed);
    unroute(videoOverlayButton, this, &InterstitialViewControllerBase::OpenStore);
    webView->OnClosedWebView.Remove(this, &InterstitialViewControllerBase::OnPageClosed);
    webView->OnOpenStore.Remove(this, &InterstitialViewControllerBase::OpenStore);
    webView->OnErrorReceived.Remove(this, &InterstitialViewControllerBase::OnPageFailed);
    if (videoPlayer) {
        videoPlayer->LoopPointReached.Remove(this, &InterstitialViewControllerBase::OnVideoEnded);
    }
}

void InterstitialViewControllerBase::OnDestroy() {
    CloseAd(true);
    // CloseAd returns early when no ad was ever shown, so the web view is released here as well.
    // After a shown ad this is a repeated call, which DestroyWebView must tolerate.
    webView->DestroyWebView();
}

void InterstitialViewControllerBase::Update() {
    const double now = Now();
    // The slack lets a frame that lands just short of the deadline count as having reached it,
    // instead of waiting for one more frame.
    if (showButtonTimer && now + engine::DeadlineSlack >= *showButtonTimer) {
        showButtonTimer.reset();
        ActivateButtons(IsNeedShowSkipButton());
    }
    if (playablePageDeadline) {
        if (webView->IsShowReady()) {
            playablePageDeadline.reset();
        } else if (now + engine::DeadlineSlack >= *playablePageDeadline) {
            Log("Playable page did not load in time, moving on");
            OnPageClosed();
        }
    }
}

void InterstitialViewControllerBase::ListRefs(engine::RefVisitor& refs) {
    ViewController::ListRefs(refs);
    refs(videoOverlayButton);
    refs(skipButton);
    refs(closeButton);
    refs(infoButton);
    refs(background);
    refs(warningText);
    refs(aspectFitter);
    refs(bannerImage);
}

std::string InterstitialViewController::CountdownText(double remaining) {
    // In the default rounding mode 2.5 gives "2" and 3.5 gives "4"; anything up to half a second
    // gives "0".
    return std::to_string(static_cast<long long>(std::nearbyint(remaining)));
}

void InterstitialViewController::SetCountdownShown(bool shown) {
    // Remembered even when the element is missing, so LateUpdate can act on changes alone instead
    // of on every frame.
    timeRemainVisible = shown;
    if (auto* element = timeRemain.Get()) {
        element->SetActive(shown);
    }
}

void InterstitialViewController::OnEnable() {
    InterstitialViewControllerBase::OnEnable();
    SetCountdownShown(false);
}

void InterstitialViewController::ShowAd(std::shared_ptr<InterstitialAdContent> content) {
    InterstitialViewControllerBase::ShowAd(std::move(content));
    SetCountdownShown(true);
}

void InterstitialViewController::ShowPlayableAd() {
    InterstitialViewControllerBase::ShowPlayableAd();
    // LateUpdate returns early once the video has stopped, so it would not hide the countdown; the
    // page and banner steps do it themselves.
    SetCountdownShown(false);
}

void InterstitialViewController::ShowBanner() {
    InterstitialViewControllerBase::ShowBanner();
    SetCountdownShown(false);
}

void InterstitialViewController::LateUpdate() {
    auto* player = videoPlayer.Get();
    if (player == nullptr || !player->IsPlaying()) {
        return;
    }
    // With a wait of 5 and playback at 2, the text reads "3" and the ring is 0.6 full. Counting
    // requires the wait to exceed the playback time, which also keeps the division below away from
    // a zero wait.
    const double wait = TimeToWait();
    const double time = player->Time();
    const bool counting = !player->IsWatched && wait - time > 0;
    if (counting) {
        if (!timeRemainVisible) {
            SetCountdownShown(true);
        }
        if (auto* text = durationText.Get()) {
            text->SetText(CountdownText(wait - time));
        }
        if (auto* image = timerImage.Get()) {
            image->SetFillAmount(static_cast<float>(std::clamp(1.0 - time / wait, 0.0, 1.0)));
        }
    } else if (timeRemainVisible) {
        // Runs once, when counting stops. It only removes the countdown; the button itself comes
        // from the timer in Update, which follows the clock and not the playback time.
        SetCountdownShown(false);
        if (auto* image = timerImage.Get()) {
            image->SetFillAmount(0.0f);
        }
    }
}

void InterstitialViewController::ListRefs(engine::RefVisitor& refs) {
    InterstitialViewControllerBase::ListRefs(refs);
    refs(timerImage);
    refs(timeRemain);
    refs(durationText);
}

}  // namespace Modules::CrossPromo
