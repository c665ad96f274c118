/*
 * Draws simulated ads on an overlay canvas built in code and reports how they were closed.
 * Instance creates the canvas from a template when none is live; a show call then stores the
 * format and its hot keys, fills the placeholder and schedules the show answer. Update runs the
 * countdown and polls the keys, and both a key and the close button end in HideAdView, which hides
 * the view and schedules the hide event. Interstitials and rewarded videos share one view, while
 * the banner has its own.
 */
#include "game/AdvertisingPlugin/Runtime/Scripts/Editor/AdvertisingEditorCanvas.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/AdvertisingPlugin/Runtime/Scripts/Editor/BannerView.h"
#include "game/GeneralPlugin/Runtime/Scripts/Debug/CustomDebug.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/Scheduler.h"

namespace Modules::Advertising {

namespace {

constexpr int UiLayer = 5;
constexpr int SortingOrder = 3000;

// The canvas that Instance returns: set in Awake and cleared in OnDestroy, so it does not own the
// object.
AdvertisingEditorCanvas* live = nullptr;

// Equal anchors give a box of the given size around one point of the parent; anchors from 0 to 1
// with a zero size fill the parent. The pivot is the centre, so position places the middle of the
// box.
engine::GameObject* Child(engine::GameObject& parent, const char* name, const engine::Vector2& anchorMin,
                          const engine::Vector2& anchorMax, const engine::Vector2& position,
                          const engine::Vector2& size) {
    engine::GameObject* object = engine::GameObject::Create(name, &parent.GetTransform());
    object->SetLayer(UiLayer);
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->SetAnchorMin(anchorMin);
    rect->SetAnchorMax(anchorMax);
    rect->SetPivot({0.5F, 0.5F});
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return object;
}

engine::Text* Label(engine::GameObject& parent, const char* name, const engine::Vector2& anchor,
                    const engine::Vector2& position, const engine::Vector2& size, int fontSize) {
    engine::GameObject* object = Child(parent, name, anchor, anchor, position, size);
    auto* text = object->AddComponent<engine::Text>();
    text->SetFontSize(fontSize);
    text->SetColor(engine::Color::White());
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    // Labels must not catch clicks: the one on the close button covers it completely and would
    // otherwise take its clicks.
    text->SetRaycastTarget(false);
    return text;
}

// Gives null both for a missing child and for a child without the component, so callers test the
// result once.
template <class T>
T* Named(const engine::GameObject& root, const char* path) {
    engine::Transform* found = root.GetTransform().Find(path);
    return found != nullptr ? found->GetGameObject().GetComponent<T>() : nullptr;
}

}  // namespace

engine::Event<AdvertisingEditorCanvas::AdModule, AdvertisingEditorCanvas::Result>&
AdvertisingEditorCanvas::OnEditorAdHide() {
    // One event for all canvases, created on first use. Listeners belong to it and not to a
    // canvas, so they stay subscribed when a canvas is destroyed.
    static engine::Event<AdModule, Result> event;
    return event;
}

// The object names used here are the paths that the accessors below look up, so renaming a child
// means changing its accessor too; otherwise the lookup gives null and the step using it is
// skipped.
void AdvertisingEditorCanvas::BuildTemplate(engine::GameObject& root) {
    root.SetLayer(UiLayer);
    root.AddComponent<engine::RectTransform>();
    auto* canvas = root.AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
    canvas->SetSortingOrder(SortingOrder);
    auto* scaler = root.AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    root.AddComponent<engine::GraphicRaycaster>();

    // The full-screen placeholder: a dark backdrop, the format, the countdown, the placement and
    // the close button in the top right corner.
    engine::GameObject* view =
        Child(root, "FullScreenAdView", {0.0F, 0.0F}, {1.0F, 1.0F}, {0.0F, 0.0F}, {0.0F, 0.0F});
    view->AddComponent<engine::Image>()->SetColor(engine::Color(0.08F, 0.09F, 0.14F, 0.96F));
    Label(*view, "FullScreenAdText", {0.5F, 0.5F}, {0.0F, 60.0F}, {900.0F, 120.0F}, 64);
    Label(*view, "TimerText", {0.5F, 1.0F}, {0.0F, -140.0F}, {400.0F, 100.0F}, 56);
    Label(*view, "PlacementText", {0.5F, 0.5F}, {0.0F, -60.0F}, {900.0F, 80.0F}, 40);
    // Anchored to the top right corner: the centre lies 90 units in and half the size is 60, which
    // leaves a margin of 30 on both sides.
    engine::GameObject* close =
        Child(*view, "CloseButton", {1.0F, 1.0F}, {1.0F, 1.0F}, {-90.0F, -90.0F}, {120.0F, 120.0F});
    close->AddComponent<engine::Image>()->SetColor(engine::Color(0.85F, 0.25F, 0.3F, 1.0F));
    close->AddComponent<engine::Button>();
    engine::Text* cross = Label(*close, "Label", {0.5F, 0.5F}, {0.0F, 0.0F}, {120.0F, 120.0F}, 64);
    cross->SetText("X");

    // The banner placeholder, laid out at each show.
    engine::GameObject* banner =
        Child(root, "BannerView", {0.5F, 0.0F}, {0.5F, 0.0F}, {0.0F, 0.0F}, {320.0F, 50.0F});
    banner->AddComponent<engine::Image>()->SetColor(engine::Color(0.95F, 0.8F, 0.2F, 1.0F));
    banner->AddComponent<BannerView>();
    engine::GameObject* bannerText =
        Child(*banner, "Text", {0.0F, 0.0F}, {1.0F, 1.0F}, {0.0F, 0.0F}, {0.0F, 0.0F});
    auto* text = bannerText->AddComponent<engine::Text>();
    text->SetFontSize(28);
    text->SetColor(engine::Color(0.1F, 0.1F, 0.1F, 1.0F));
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetRaycastTarget(false);

    // Added last, when the children it looks up already exist.
    root.AddComponent<AdvertisingEditorCanvas>();
}

// Returns the live canvas or makes one from the template, registering the template the first time.
// May return null when loading or copying fails, so callers must test it.
AdvertisingEditorCanvas* AdvertisingEditorCanvas::Instance() {
    if (live != nullptr) {
        return live;
    }
    if (!engine::Templates::IsRegistered(TemplatePath)) {
        engine::Templates::Register(TemplatePath, &BuildTemplate);
    }
    const engine::GameObject* loaded = engine::Templates::Load(TemplatePath);
    if (loaded == nullptr) {
        General::CustomDebug::LogError("[AdvertisingEditorCanvas] the template does not load");
        return nullptr;
    }
    engine::GameObject* copy = engine::Object::Instantiate(loaded);
    return copy != nullptr ? copy->GetComponent<AdvertisingEditorCanvas>() : nullptr;
}

// Copies only the clock choice. The timers, hot keys and click handler start fresh: a copied
// handler would make OnEnable skip its subscription, and a copied timer callback would still point
// at the other canvas.
AdvertisingEditorCanvas::AdvertisingEditorCanvas(const AdvertisingEditorCanvas& other)
    : ComponentT(other), shouldTimersUseUnscaledDeltaTime(other.shouldTimersUseUnscaledDeltaTime) {}

engine::Button* AdvertisingEditorCanvas::CloseButton() const {
    return Named<engine::Button>(GetGameObject(), "FullScreenAdView/CloseButton");
}
engine::GameObject* AdvertisingEditorCanvas::FullScreenAdView() const {
    engine::Transform* found = GetGameObject().GetTransform().Find("FullScreenAdView");
    return found != nullptr ? &found->GetGameObject() : nullptr;
}
engine::Text* AdvertisingEditorCanvas::FullScreenAdText() const {
    return Named<engine::Text>(GetGameObject(), "FullScreenAdView/FullScreenAdText");
}
engine::Text* AdvertisingEditorCanvas::TimerText() const {
    return Named<engine::Text>(GetGameObject(), "FullScreenAdView/TimerText");
}
engine::Text* AdvertisingEditorCanvas::PlacementText() const {
    return Named<engine::Text>(GetGameObject(), "FullScreenAdView/PlacementText");
}
BannerView* AdvertisingEditorCanvas::Banner() const {
    return Named<BannerView>(GetGameObject(), "BannerView");
}

void AdvertisingEditorCanvas::Awake() {
    // The canvas that woke last becomes the live one.
    live = this;
    // The template's views are built active, so both are hidden before the first show.
    if (auto* view = FullScreenAdView()) {
        view->SetActive(false);
    }
    if (auto* banner = Banner()) {
        banner->Hide();
    }
    // Clicks on the close button need an event system, so one is added when the scene has none.
    if (engine::EventSystem::Current() == nullptr) {
        engine::GameObject::Create("EventSystem", &GetGameObject().GetTransform())
            ->AddComponent<engine::EventSystem>();
    }
    // Takes the screen size at this moment as the reference, so the template's sizes start out as
    // pixels.
    if (auto* scaler = GetGameObject().GetComponent<engine::CanvasScaler>()) {
        scaler->SetReferenceResolution(
            {static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())});
    }
}

void AdvertisingEditorCanvas::OnEnable() {
    // The stored handler doubles as a subscribed flag, so enabling twice does not make one click
    // close twice.
    if (auto* button = CloseButton(); button != nullptr && !clickHandler) {
        clickHandler =
            button->OnClick().AddListener(engine::Delegate<void()>([this] { CloseButton_OnClick(); }));
    }
}

void AdvertisingEditorCanvas::OnDisable() {
    if (auto* button = CloseButton(); button != nullptr && clickHandler) {
        button->OnClick().RemoveListener(clickHandler);
    }
    // Cleared even when the button is gone, so the next OnEnable can subscribe again.
    clickHandler = {};
}

void AdvertisingEditorCanvas::OnDestroy() {
    // A newer canvas may have taken the place already, and its entry must stay.
    if (live == this) {
        live = nullptr;
    }
    // Drops the answers and hide events still queued for this canvas; they are not delivered
    // later.
    if (const auto scheduler = General::Scheduler::InstanceIfExist()) {
        scheduler->UnscheduleAllMethodForTarget(this);
    }
}

void AdvertisingEditorCanvas::Update() {
    // The clock is chosen by the last full-screen show. Unscaled time lets the countdown run on
    // while the game's time scale is zero.
    const float step =
        shouldTimersUseUnscaledDeltaTime ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime();
    interstitialCloseButtonTimer.CustomUpdate(step);
    timer.CustomUpdate(step);
    if (auto* text = TimerText()) {
        // Rounded up, so 4.2 seconds left reads 5 and 0 appears only once the time is up.
        text->SetText(std::to_string(static_cast<int>(std::ceil(timer.RemainingTime()))));
    }
    CheckHotKeys();
}

// Only the format shown last is served, and only while its view is visible.
void AdvertisingEditorCanvas::CheckHotKeys() {
    const auto keys = moduleHotKeys.find(currentModule);
    if (keys == moduleHotKeys.end() || !IsAdModuleShowing(currentModule)) {
        return;
    }
    // The close button keeps its handler: a hot key never takes it away.
    for (const auto& key : std::vector<AdCloseStatusHotKey>(keys->second)) {
        // Visibility is tested again for each key: if two keys go down in the same frame, the
        // first in the list closes the ad and the second finds nothing to close, so one result is
        // sent.
        if (engine::Input::GetKeyDown(key.hotkey) && IsAdModuleShowing(currentModule)) {
            HideAdView(currentModule, key.closeResultType);
            timer.ResetTimer(0.0F);
        }
    }
}

// Schedules the answer with zero delay instead of calling it here, so the show method does not run
// the callback itself. The simulated show always reports Success with no delay and no error text.
void AdvertisingEditorCanvas::AnswerShow(ShowCallback showCallback) {
    if (!showCallback) {
        return;
    }
    if (const auto scheduler = General::Scheduler::Instance()) {
        scheduler->CallMethodWithDelay(
            this, [showCallback] { showCallback(Result::Success, 0, std::string(), "adIdentifier"); }, 0.0F,
            true);
    }
}

void AdvertisingEditorCanvas::ShowBanner(const std::string& placementName,
                                         const CustomBannerSettings& bannerSettings,
                                         ShowCallback showCallback) {
    currentModule = AdModule::Banner;
    // Replaced at each show, so edited settings take effect with the next banner.
    moduleHotKeys[AdModule::Banner] = bannerSettings.HotKeys();
    if (auto* banner = Banner()) {
        banner->Show(placementName, bannerSettings);
    }
    AnswerShow(std::move(showCallback));
}

// Prepares timers, button and texts before the answer is scheduled. The view may already be in use
// by the other full-screen format, whose texts and countdown are then overwritten.
void AdvertisingEditorCanvas::ShowFullScreen(AdModule module, const std::string& name,
                                             const std::string& placementName,
                                             const VideoSettings& videoSettings,
                                             const AdModuleSettings& moduleSettings,
                                             ShowCallback showCallback) {
    currentModule = module;
    moduleHotKeys[module] = moduleSettings.HotKeys();
    shouldTimersUseUnscaledDeltaTime = videoSettings.ShouldUseUnscaledDeltaTime();
    timer.ResetTimer(videoSettings.FullScreenAdDuration());
    if (module == AdModule::Interstitial) {
        // An interstitial hides its close button until the delay has run out, whereas a rewarded
        // video can be closed from the start. With a delay of 2 seconds, the button appears at the
        // first update that brings the timer to its end.
        ChangeCloseButtonActivity(false);
        interstitialCloseButtonTimer.ResetTimer(videoSettings.InterstitialCloseButtonDelay(),
                                                [this] { ChangeCloseButtonActivity(true); });
    } else {
        ChangeCloseButtonActivity(true);
    }
    if (auto* text = FullScreenAdText()) {
        text->SetText(name);
    }
    if (auto* text = PlacementText()) {
        text->SetText(placementName);
    }
    if (auto* view = FullScreenAdView()) {
        view->SetActive(true);
    }
    AnswerShow(std::move(showCallback));
}

void AdvertisingEditorCanvas::ShowInterstitial(const std::string& placementName,
                                               const VideoSettings& videoSettings,
                                               const AdModuleSettings& moduleSettings,
                                               ShowCallback showCallback) {
    ShowFullScreen(AdModule::Interstitial, "Interstitial", placementName, videoSettings, moduleSettings,
                   std::move(showCallback));
}

void AdvertisingEditorCanvas::ShowRewardedVideo(const std::string& placementName,
                                                const VideoSettings& videoSettings,
                                                const AdModuleSettings& moduleSettings,
                                                ShowCallback showCallback) {
    ShowFullScreen(AdModule::RewardedVideo, "RewardedVideo", placementName, videoSettings, moduleSettings,
                   std::move(showCallback));
}

// Hides the view at once and schedules the event for listeners. It does not test whether the ad
// was showing, so a second call sends a second event; callers that need a single one check
// IsAdModuleShowing first, as the hot keys do.
void AdvertisingEditorCanvas::HideAdView(AdModule module, Result resultStatus) {
    if (module == AdModule::RewardedVideo || module == AdModule::Interstitial) {
        if (auto* view = FullScreenAdView()) {
            view->SetActive(false);
        }
    } else if (module == AdModule::Banner) {
        if (auto* banner = Banner()) {
            banner->Hide();
        }
    } else {
        General::CustomDebug::LogError("Try to hide advertising with unknown type!");
        // An unknown format hides nothing and sends no event.
        return;
    }
    if (const auto scheduler = General::Scheduler::Instance()) {
        scheduler->CallMethodWithDelay(
            this, [module, resultStatus] { OnEditorAdHide().Invoke(module, resultStatus); }, 0.0F, true);
    }
}

void AdvertisingEditorCanvas::ChangeCloseButtonActivity(bool isActive) {
    if (auto* button = CloseButton()) {
        button->GetGameObject().SetActive(isActive);
    }
}

// The two full-screen formats share a view, so asking for either gives true while the other is on
// screen.
bool AdvertisingEditorCanvas::IsAdModuleShowing(AdModule module) const {
    if (module == AdModule::RewardedVideo || module == AdModule::Interstitial) {
        const auto* view = FullScreenAdView();
        return view != nullptr && view->ActiveSelf();
    }
    if (module == AdModule::Banner) {
        const auto* banner = Banner();
        return banner != nullptr && banner->IsShowing();
    }
    General::CustomDebug::LogError("Unknown ad type " + std::to_string(static_cast<int>(module)));
    return false;
}

void AdvertisingEditorCanvas::CloseButton_OnClick() {
    // The remaining time decides the result: closing with 3 seconds left gives Skip, closing at 0
    // gives Success. It has to be read before the reset on the next line, which would turn each
    // close into a Success.
    HideAdView(currentModule, timer.RemainingTime() <= 0.0F ? Result::Success : Result::Skip);
    timer.ResetTimer(0.0F);
}

}  // namespace Modules::Advertising
