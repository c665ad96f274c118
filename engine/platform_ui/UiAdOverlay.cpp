/*
 * Builds ad and banner canvases from the overlay widgets and keeps a Ref to each root in one
 * shared State. PresentAd and SetBannerVisible only pack their arguments into a call for
 * OnMainThread, which runs it at once or posts it. BuildAd and SetBanner then do the work, each
 * removing what it replaces before building anew. No lock guards State, so it may be touched on
 * the main thread only.
 */
#include "engine/platform_ui/UiAdOverlay.h"

#include <map>

#include "engine/base/Thread.h"
#include "engine/platform_ui/AdClickArea.h"
#include "engine/platform_ui/AdOverlayView.h"
#include "engine/platform_ui/OverlayWidgets.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

struct UiAdOverlay::State {
    Ref<GameObject> ad;
    std::map<std::string, Ref<GameObject>> banners;
};

namespace {

using State = UiAdOverlay::State;

const Color InterstitialColor{0.16f, 0.32f, 0.62f, 1.0f};
const Color RewardedColor{0.46f, 0.22f, 0.6f, 1.0f};
const Color CloseColor{0.1f, 0.1f, 0.1f, 0.8f};
const Color BannerColor{0.95f, 0.6f, 0.1f, 1.0f};

// Switching the object off first takes it off the screen without relying on when Destroy takes
// effect. The Ref ends up null either way, so removing twice does nothing.
void Remove(Ref<GameObject>& shown) {
    if (GameObject* object = shown.Get()) {
        object->SetActive(false);
        Object::Destroy(object);
    }
    shown = nullptr;
}

void BuildAd(State& state, IMediationAdPresenter::AdKind kind, const std::string& adUnitId,
             std::chrono::milliseconds showTime, std::function<void(bool)> closed,
             std::function<void()> clicked) {
    // One full-screen ad at a time; the one it replaces reports its close as it goes.
    Remove(state.ad);
    const bool rewarded = kind == IMediationAdPresenter::AdKind::Rewarded;
    Canvas* canvas = overlay::CreateCanvas("Ad Overlay", UiAdOverlay::AdSortingOrder);
    GameObject* root = &canvas->GetGameObject();
    state.ad = root;
    Transform& rootTransform = root->GetTransform();
    // The panel takes every touch, so nothing under the ad can be pressed; a tap on it (not on the
    // close button) is a click on the ad.
    Image* panel = overlay::AddPanel(rootTransform, "Panel", rewarded ? RewardedColor : InterstitialColor,
                                     {0, 0}, {1, 1});
    panel->GetGameObject().AddComponent<AdClickArea>()->SetClicked(std::move(clicked));
    overlay::AddLabel(rootTransform, "Kind", rewarded ? "Rewarded video" : "Interstitial ad", 28,
                      {0.1f, 0.5f}, {0.9f, 0.7f});
    overlay::AddLabel(rootTransform, "Ad Unit", adUnitId, 14, {0.1f, 0.42f}, {0.9f, 0.5f});
    Text* countdown = overlay::AddLabel(rootTransform, "Countdown", {}, 18, {0.1f, 0.25f}, {0.9f, 0.38f});
    // Both anchors are the top right corner, so the size delta below is the button's whole size.
    // With the pivot in that same corner, the 44 by 44 button spans from 52 to 8 pixels left of
    // and below the corner.
    Button* close = overlay::AddButton(rootTransform, "Close Button", "X", 20, CloseColor, {1, 1}, {1, 1});
    RectTransform* closeRect = close->GetComponent<RectTransform>();
    closeRect->SetPivot({1, 1});
    closeRect->SetSizeDelta({44, 44});
    closeRect->SetAnchoredPosition({-8, -8});
    // The view takes seconds: a show time of 1500 ms is passed as 1.5. The close callback moves
    // into the view, which also gets the label and button built above.
    root->AddComponent<AdOverlayView>()->Setup(static_cast<float>(showTime.count()) / 1000.0f, countdown,
                                               close, std::move(closed));
}

// The strip's anchor and pivot for each of the nine banner positions.
Vector2 AnchorOf(BannerPosition position) {
    switch (position) {
        case BannerPosition::TopLeft:
            return {0.0f, 1.0f};
        case BannerPosition::TopCenter:
            return {0.5f, 1.0f};
        case BannerPosition::TopRight:
            return {1.0f, 1.0f};
        case BannerPosition::Centered:
            return {0.5f, 0.5f};
        case BannerPosition::CenterLeft:
            return {0.0f, 0.5f};
        case BannerPosition::CenterRight:
            return {1.0f, 0.5f};
        case BannerPosition::BottomLeft:
            return {0.0f, 0.0f};
        case BannerPosition::BottomCenter:
            return {0.5f, 0.0f};
        case BannerPosition::BottomRight:
            return {1.0f, 0.0f};
    }
    // Reached only by a value outside the enumerators, which is placed as BottomCenter.
    return {0.5f, 0.0f};
}

// Showing a banner that is already up rebuilds it, so a new position or click handler takes
// effect.
void SetBanner(State& state, const std::string& adUnitId, BannerPosition position, bool visible,
               std::function<void()> clicked) {
    // The lookup adds an empty entry for an id not seen before; the erase below drops it again
    // when hiding. The reference dangles after that erase, so the hiding path must return at once.
    Ref<GameObject>& shown = state.banners[adUnitId];
    Remove(shown);
    if (!visible) {
        state.banners.erase(adUnitId);
        return;
    }
    Canvas* canvas = overlay::CreateCanvas("Banner " + adUnitId, UiAdOverlay::BannerSortingOrder);
    GameObject* root = &canvas->GetGameObject();
    shown = root;
    const Vector2 anchor = AnchorOf(position);
    // One point serves as both anchors and the pivot, which keeps the strip inside the screen: for
    // TopRight, {1, 1}, its top right corner sits on the screen's and its 320 by 50 pixels reach
    // left and down.
    Image* strip = overlay::AddPanel(root->GetTransform(), "Strip", BannerColor, anchor, anchor);
    RectTransform* rect = strip->GetComponent<RectTransform>();
    rect->SetPivot(anchor);
    rect->SetSizeDelta({UiAdOverlay::BannerWidth, UiAdOverlay::BannerHeight});
    rect->SetAnchoredPosition({0, 0});
    strip->GetGameObject().AddComponent<AdClickArea>()->SetClicked(std::move(clicked));
    overlay::AddLabel(strip->GetTransform(), "Label", "Banner ad", 14, {0, 0}, {1, 1});
}

}  // namespace

UiAdOverlay::UiAdOverlay() : _state(std::make_shared<State>()) {}

UiAdOverlay::~UiAdOverlay() {
    // Removal is done directly, not through OnMainThread: a posted call would find the state
    // already gone and do nothing.
    if (Thread::IsMainThread()) {
        Remove(_state->ad);
        for (auto& [id, banner] : _state->banners) {
            Remove(banner);
        }
    }
}

void UiAdOverlay::PresentAd(AdKind kind, const std::string& adUnitId, std::chrono::milliseconds showTime,
                            std::function<void(bool)> closed, std::function<void()> clicked) {
    // The lambda is mutable so that the callbacks can be moved out of it; it is therefore good for
    // one run only.
    overlay::OnMainThread<State>(_state, [kind, adUnitId, showTime, closed = std::move(closed),
                                          clicked = std::move(clicked)](State& state) mutable {
        BuildAd(state, kind, adUnitId, showTime, std::move(closed), std::move(clicked));
    });
}

void UiAdOverlay::SetBannerVisible(const std::string& adUnitId, BannerPosition position, bool visible,
                                   std::function<void()> clicked) {
    overlay::OnMainThread<State>(
        _state, [adUnitId, position, visible, clicked = std::move(clicked)](State& state) mutable {
            SetBanner(state, adUnitId, position, visible, std::move(clicked));
        });
}

GameObject* UiAdOverlay::AdObject() const {
    return _state->ad.Get();
}

GameObject* UiAdOverlay::BannerObject(const std::string& adUnitId) const {
    // Uses find rather than the index operator, so asking about an unknown id adds no entry.
    auto found = _state->banners.find(adUnitId);
    return found != _state->banners.end() ? found->second.Get() : nullptr;
}

}  // namespace engine
