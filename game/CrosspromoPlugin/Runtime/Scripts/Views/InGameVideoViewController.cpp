/*
 * Runs a video ad inside the game scene as a state machine on status: waiting for an ad, preparing
 * the player, ready, playing, and back to NoAdAvailable on closing or failure. OnEnable opens the
 * cancellation source that preparation depends on, PrepareAdAsync checks an ad out and opens its
 * video, and OnVideoPrepared completes a play asked for earlier. OnDisable cancels whatever is
 * under way. This view's own events are posted to the main thread queue with a weak handle, so
 * they arrive after the calling method has moved on, and not at all once the view is gone.
 */
#include "game/CrosspromoPlugin/Runtime/Scripts/Views/InGameVideoViewController.h"

#include <cmath>

#include "engine/async/MainThreadQueue.h"
#include "engine/async/Tasks.h"
#include "engine/math/ColorUtility.h"
#include "engine/platform/system/Device.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RefVisitor.h"
#include "game/CrosspromoPlugin/Runtime/Scripts/Common/CrossPromoDebug.h"

namespace Modules::CrossPromo {

namespace {

void Log(const std::string& message) {
    CrossPromoDebug::Log(CrossPromoDebug::AdSource, "[InGameVideo] " + message);
}

void SetColour(const engine::Ref<engine::Image>& image, const std::string& text) {
    if (auto* element = image.Get()) {
        element->SetColor(InGameVideoViewController::ConvertToColor(text));
    }
}

}  // namespace

// The preparation task and its cancellation source are not in this list, so a clone does not take
// over a preparation under way. A new element reference has to be added here and in ListRefs.
InGameVideoViewController::InGameVideoViewController(const InGameVideoViewController& other)
    : ComponentT(other),
      preloader(other.preloader),
      view(other.view),
      header(other.header),
      content(other.content),
      footer(other.footer),
      playButtonTransform(other.playButtonTransform),
      background(other.background),
      headerBack(other.headerBack),
      footerBack(other.footerBack),
      buttonImage(other.buttonImage),
      title(other.title),
      appNameText(other.appNameText),
      playButtonText(other.playButtonText),
      button(other.button),
      playButton(other.playButton),
      placement(other.placement),
      IsVisible(other.IsVisible) {}

std::shared_ptr<InGameVideoAdContent> InGameVideoViewController::Content() const {
    return std::dynamic_pointer_cast<InGameVideoAdContent>(AdContent);
}

std::shared_ptr<InGameVideoAdSource> InGameVideoViewController::AdSource() {
    // Only a found source is kept; while there is none, each call looks again, which the polling
    // in PrepareAdAsync relies on.
    if (!adSource) {
        if (const auto service = PromoService()) {
            adSource =
                std::dynamic_pointer_cast<InGameVideoAdSource>(service->GetAdSource(AdType::InGameVideo));
        }
    }
    return adSource;
}

bool InGameVideoViewController::IsInPlacement() const {
    const auto service = PromoService();
    // The conditional yields a temporary shared pointer, whose life the const reference extends to
    // the end of the method.
    const auto& data = service ? service->AbTestData() : nullptr;
    return data && data->crossPromoInGameSettings().contains(placement);
}

bool InGameVideoViewController::IsAdAvailable() {
    // In these states an ad has already been checked out for this view, so it counts even when the
    // source has no further one to offer.
    if (status == InGameVideoViewStatus::PreparingVideoPlayer || status == InGameVideoViewStatus::Ready) {
        return true;
    }
    const auto source = AdSource();
    return source && source->IsAdAvailable();
}

bool InGameVideoViewController::IsAdByGameSettingsAvailable() const {
    const auto service = PromoService();
    const auto& facts = service ? service->GameData() : nullptr;
    // Missing game data counts as not allowed.
    return facts && !facts->IsSubscriptionActive() && !facts->IsPersonalDataDeleted() &&
           !facts->IsNoAdsActive() && !service->IsSubscriptionPopupActive();
}

bool InGameVideoViewController::IsCanShow() const {
    const auto service = PromoService();
    // OnEnable calls LayOut only after this check has passed, and LayOut uses the service and its
    // A/B data without testing them again.
    if (!service || !service->GameData() || !service->AbTestData()) {
        return false;
    }
    // The level bound is inclusive: with a start level of 5, a player at level 5 qualifies and one
    // at 4 does not.
    return engine::Device::InternetReachability() != engine::NetworkReachability::NotReachable &&
           IsAdByGameSettingsAvailable() && IsInPlacement() &&
           service->GameData()->CurrentPlayerLevel() >= service->AbTestData()->xPromoInGameStartLevel();
}

engine::Color InGameVideoViewController::ConvertToColor(const std::string& text) {
    engine::Color colour;
    if (engine::ColorUtility::TryParseHtmlString(text, colour)) {
        return colour;
    }
    Log("Can't convert '" + text + "' to a color");
    // Text that cannot be parsed gives full transparency, so a bad colour hides the element
    // instead of failing the layout.
    return engine::Color(0, 0, 0, 0);
}

void InGameVideoViewController::SetTextData(engine::Text& text, const CrossPromoTextData& data) {
    text.SetFontSize(data.size);
    text.SetColor(ConvertToColor(data.color));
    text.SetAlignment(data.alignment);
    // Empty text keeps what the element already shows; size, colour and alignment are applied
    // either way.
    if (!data.text.empty()) {
        text.SetText(data.text);
    }
}

void InGameVideoViewController::OnEnable() {
    if (!IsCanShow()) {
        // No cancellation source is made on this path, so Prepare does nothing until a later
        // OnEnable succeeds.
        ChangeVisibility(false);
        return;
    }
    // Has to exist before ShowAndPlay, because Prepare returns at once without it.
    prepareAdCancellation.emplace();
    if (auto* shown = preloader.Get()) {
        shown->SetActive(true);
    }
    ShowAndPlay();
    Route(true);
    LayOut();
}

void InGameVideoViewController::OnDisable() {
    // The handlers come off first, so an error or completion raised while the player is being
    // stopped does not reach this view.
    Route(false);
    CloseAd(true);
}

void InGameVideoViewController::Route(bool on) {
    for (const auto* tapped : {&button, &playButton}) {
        if (auto* element = tapped->Get()) {
            // Adding and removing build an equal delegate from the same object and method, which
            // is how the listener is found again. OnDisable gets here even when OnEnable turned
            // back early, so a removal may have no matching add.
            const engine::Delegate<void()> tap(this, &InGameVideoViewController::OnStoreTap);
            if (on) {
                element->OnClick().AddListener(tap);
            } else {
                element->OnClick().RemoveListener(tap);
            }
        }
    }
    if (auto* player = videoPlayer.Get()) {
        if (on) {
            player->PrepareCompleted.Add(this, &InGameVideoViewController::OnVideoPrepared);
            player->ErrorReceived.Add(this, &InGameVideoViewController::OnVideoError);
        } else {
            player->PrepareCompleted.Remove(this, &InGameVideoViewController::OnVideoPrepared);
            player->ErrorReceived.Remove(this, &InGameVideoViewController::OnVideoError);
        }
    }
}

void InGameVideoViewController::LayOut() {
    const auto service = PromoService();
    const auto& settings = service->AbTestData()->crossPromoInGameSettings();
    const auto found = settings.find(placement);
    if (found == settings.end()) {
        Log("InGamePlacementData is null for placement: " + PlacementName(placement));
        return;
    }
    const InGamePlacementData& data = found->second;
    if (auto* window = view.Get()) {
        window->SetSizeDelta(data.windowSize);
        window->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, data.windowRotation});
        // Positive infinity in both coordinates means "keep the template's position"; the size and
        // rotation above are applied regardless.
        const bool keep = std::isinf(data.windowPosition.x) && data.windowPosition.x > 0 &&
                          std::isinf(data.windowPosition.y) && data.windowPosition.y > 0;
        if (!keep) {
            window->SetAnchoredPosition(data.windowPosition);
        }
    }
    if (auto* area = content.Get()) {
        area->SetOffsetMin(data.windowOffsetMin);
        area->SetOffsetMax(data.windowOffsetMax);
    }
    if (auto* top = header.Get()) {
        top->SetSizeDelta({0.0f, data.headerHeight});
    }
    if (auto* bottom = footer.Get()) {
        bottom->SetSizeDelta({0.0f, data.footerHeight});
    }
    if (auto* rect = playButtonTransform.Get()) {
        rect->SetSizeDelta(data.buttonSize);
    }
    SetColour(headerBack, data.headerColor);
    SetColour(footerBack, data.footerColor);
    SetColour(buttonImage, data.buttonColor);
    SetColour(background, data.backgroundColor);
    if (auto* text = title.Get()) {
        SetTextData(*text, data.header);
    }
    if (auto* text = appNameText.Get()) {
        SetTextData(*text, data.footer);
    }
    if (auto* text = playButtonText.Get()) {
        SetTextData(*text, data.buttonText);
    }
}

void InGameVideoViewController::ShowAndPlay() {
    if (IsAdAvailable()) {
        Play();
    } else {
        ChangeVisibility(false);
    }
}

void InGameVideoViewController::Play() {
    if (status == InGameVideoViewStatus::Playing) {
        return;
    }
    if (status != InGameVideoViewStatus::Ready) {
        // OnVideoPrepared sees this flag and comes back here with the status at Ready. Calling
        // Play again meanwhile is harmless, since PrepareAd refuses to start a second run.
        isPlayInvoked = true;
        Prepare();
        return;
    }
    isPlayInvoked = false;
    IsClicked = false;
    if (auto* text = appNameText.Get(); text != nullptr && AdContent) {
        text->SetText(AdContent->AdData().AppName());
    }
    ChangeVisibility(true);
    if (auto* shown = preloader.Get()) {
        shown->SetActive(false);
    }
    // Set before anyone is told, so a listener that calls Play again returns at the first check.
    status = InGameVideoViewStatus::Playing;
    AdSourceEvents::RaiseAdStarted(AdType::InGameVideo);
    // The queue may run after this view is destroyed; the weak handle then fails to lock, or holds
    // null, and the event is skipped.
    const std::weak_ptr<InGameVideoViewController*> weak = self;
    engine::MainThreadQueue::Post([weak] {
        if (const auto alive = weak.lock(); alive && *alive != nullptr) {
            (*alive)->AdStarted.Invoke(**alive);
        }
    });
    if (auto* player = videoPlayer.Get()) {
        player->Play();
    }
}

void InGameVideoViewController::Prepare() {
    if (!prepareAdCancellation) {
        return;  // valid only while enabled and allowed to show
    }
    PrepareAd(0, prepareAdCancellation->Token());
}

void InGameVideoViewController::PrepareAd(int preDelay, engine::CancellationToken token) {
    // Two guards are needed: the status covers an ad being awaited, prepared or played, while the
    // task check covers a run still in its initial delay, when the status is still NoAdAvailable.
    if (status != InGameVideoViewStatus::NoAdAvailable) {
        return;
    }
    if (prepareAdTask && !prepareAdTask->IsCompleted()) {
        return;
    }
    prepareAdTask.reset();
    auto task = PrepareAdAsync(this, preDelay, std::move(token));
    task.Forget("InGameVideoViewController.PrepareAd");
    // Kept so that the next call can ask whether this run has completed.
    prepareAdTask = std::move(task);
}

// The raw self pointer is used again after every wait, so the token must be cancelled before the
// view goes; OnDisable does this through CloseAd(true). Each wait takes the token, which makes the
// waits the points where a run can be cut short.
engine::Task<> InGameVideoViewController::PrepareAdAsync(InGameVideoViewController* self, int preDelay,
                                                         engine::CancellationToken token) {
    self->status = InGameVideoViewStatus::NoAdAvailable;
    if (preDelay > 0) {
        co_await engine::Tasks::Delay(preDelay, engine::TimeClock::Unscaled, token);
    }
    while (!self->AdSource()) {
        co_await engine::Tasks::Delay(SourcePollMilliseconds, engine::TimeClock::Unscaled, token);
    }
    self->status = InGameVideoViewStatus::WaitingForAdAvailable;
    std::shared_ptr<InGameVideoAdContent> checkedOut;
    for (;;) {
        const auto source = self->AdSource();
        if (source->IsAdAvailable()) {
            // A checkout can return nothing even after the source reported an ad; the loop then
            // waits and asks again.
            checkedOut = source->CheckoutAdContentToShowInternal(PlacementName(self->placement));
        }
        if (checkedOut) {
            break;
        }
        co_await engine::Tasks::Delay(AdPollMilliseconds, engine::TimeClock::Unscaled, token);
    }
    checkedOut->SetPlacement(PlacementName(self->placement));
    // Stored before the video opens, because Play, OnStoreTap and CloseAd all read it; without it
    // CloseAd would neither stop the video nor raise AdClosed.
    self->AdContent = checkedOut;
    // OnVideoPrepared ignores a completion in any other state, so this has to precede OpenUrl.
    self->status = InGameVideoViewStatus::PreparingVideoPlayer;
    self->ChangeVisibility(true);
    if (auto* player = self->videoPlayer.Get()) {
        // Activating the object first lets AdVideoPlayer::OnEnable subscribe to the platform
        // player before OpenUrl starts preparing.
        player->GetGameObject().SetActive(true);
        const auto file = checkedOut->VideoFile();
        player->OpenUrl(file ? file->Path() : std::string());
    }
}

void InGameVideoViewController::OnVideoPrepared(AdVideoPlayer&) {
    // Drops a completion that arrives after the ad was closed, or a repeated one.
    if (status != InGameVideoViewStatus::PreparingVideoPlayer) {
        return;
    }
    // Both IsAdAvailable and Play test for Ready, so it is set before ShowAndPlay. When a play was
    // waiting, AdStarted is posted ahead of AdReady.
    status = InGameVideoViewStatus::Ready;
    if (isPlayInvoked) {
        ShowAndPlay();
    }
    const std::weak_ptr<InGameVideoViewController*> weak = self;
    engine::MainThreadQueue::Post([weak] {
        if (const auto alive = weak.lock(); alive && *alive != nullptr) {
            (*alive)->AdReady.Invoke(**alive);
        }
    });
}

void InGameVideoViewController::OnVideoError(AdVideoPlayer&, const std::string& message) {
    // The ad is already closed, so a late error must not close it again or ask for another retry.
    if (status == InGameVideoViewStatus::NoAdAvailable) {
        return;
    }
    Log("Video error: " + message);
    // Lasts only a moment: CloseAd puts the status back to NoAdAvailable and schedules the next
    // attempt.
    status = InGameVideoViewStatus::Failed;
    CloseAd(false);
}

void InGameVideoViewController::OnStoreTap() {
    IsClicked = true;
    if (AdContent) {
        ViewController::OpenStore(AdContent->AdData().StoreId(), AdContent->AdData().StoreUrl());
    }
    const std::weak_ptr<InGameVideoViewController*> weak = self;
    engine::MainThreadQueue::Post([weak] {
        if (const auto alive = weak.lock(); alive && *alive != nullptr) {
            (*alive)->AdClicked.Invoke(**alive);
        }
    });
    const auto service = PromoService();
    if (service && service->AbTestData() && service->AbTestData()->xPromoInGameCloseOnClick()) {
        // Only hides the view: the status and the content stay as they are, and AdClosed is not
        // raised here.
        ChangeVisibility(false);
    }
}

// Ends the current ad in one of two ways: with destroying set it cancels preparation for good,
// otherwise it keeps the cancellation source and prepares another ad after a delay.
void InGameVideoViewController::CloseAd(bool destroying) {
    isPlayInvoked = false;
    // Reset before the video stops, so OnVideoError ignores errors raised by stopping; PrepareAd
    // below also starts only from this state.
    status = InGameVideoViewStatus::NoAdAvailable;
    if (destroying && prepareAdCancellation) {
        prepareAdCancellation->Cancel();
        // With the source gone, Prepare stays inactive until OnEnable makes a new one.
        prepareAdCancellation.reset();
    }
    if (AdContent) {
        const auto result = StopVideo();
        ChangeVisibility(false);
        if (result) {
            const std::weak_ptr<InGameVideoViewController*> weak = self;
            // The result is copied into the action because the local is gone by the time the queue
            // runs it.
            engine::MainThreadQueue::Post([weak, closed = *result] {
                if (const auto alive = weak.lock(); alive && *alive != nullptr) {
                    (*alive)->AdClosed.Invoke(**alive, closed);
                }
            });
        }
    }
    if (!destroying && prepareAdCancellation) {
        // isPlayInvoked was cleared above, so this run stops at Ready unless Play is called in the
        // meantime.
        PrepareAd(RetryPreparationMilliseconds, prepareAdCancellation->Token());
    }
}

void InGameVideoViewController::ChangeVisibility(bool visible) {
    // Repeated calls with the same value touch no objects and post no event.
    if (IsVisible == visible) {
        return;
    }
    IsVisible = visible;
    if (auto* area = content.Get()) {
        area->GetGameObject().SetActive(visible);
    }
    if (auto* image = background.Get()) {
        image->GetGameObject().SetActive(visible);
    }
    if (OnVisibilityChanged) {
        const std::weak_ptr<InGameVideoViewController*> weak = self;
        engine::MainThreadQueue::Post([weak] {
            // IsVisible is read when the action runs, not when it was posted: showing and then
            // hiding before the queue runs gives listeners false twice.
            if (const auto alive = weak.lock(); alive && *alive != nullptr) {
                (*alive)->OnVisibilityChanged.Invoke(**alive, (*alive)->IsVisible);
            }
        });
    }
}

void InGameVideoViewController::ListRefs(engine::RefVisitor& refs) {
    // The base class reports its own references first; the ones below are the same set the copy
    // constructor copies.
    ViewController::ListRefs(refs);
    refs(preloader);
    refs(view);
    refs(header);
    refs(content);
    refs(footer);
    refs(playButtonTransform);
    refs(background);
    refs(headerBack);
    refs(footerBack);
    refs(buttonImage);
    refs(title);
    refs(appNameText);
    refs(playButtonText);
    refs(button);
    refs(playButton);
}

}  // namespace Modules::CrossPromo
