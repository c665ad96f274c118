#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/ads/HeadlessMediationSdk.h"

namespace engine {

class GameObject;

// Draws the mediation stand-in's ads over the game: an interstitial or rewarded video is a
// full-screen coloured panel with the ad kind, a countdown of the show time and a close button
// that works once the countdown ends; closing it ends the show. A shown banner is a thin coloured
// strip at its anchor. A tap on the ad's panel (off the close button) or on a shown banner is
// reported to the SDK as that ad's click. Give it to HeadlessMediationSdk::SetPresenter. Calls from other
// threads are posted to the main thread.
class UiAdOverlay : public IMediationAdPresenter {
public:
    static constexpr int AdSortingOrder = 30000;
    static constexpr int BannerSortingOrder = 29000;
    static constexpr float BannerWidth = 320.0f;
    static constexpr float BannerHeight = 50.0f;

    UiAdOverlay();
    ~UiAdOverlay() override;
    UiAdOverlay(const UiAdOverlay&) = delete;
    UiAdOverlay& operator=(const UiAdOverlay&) = delete;

    void PresentAd(AdKind kind, const std::string& adUnitId, std::chrono::milliseconds showTime,
                   std::function<void(bool watchedToEnd)> closed, std::function<void()> clicked) override;
    void SetBannerVisible(const std::string& adUnitId, BannerPosition position, bool visible,
                          std::function<void()> clicked) override;

    // Main thread: the full-screen ad on screen, or a shown banner's root; nullptr when none.
    GameObject* AdObject() const;
    GameObject* BannerObject(const std::string& adUnitId) const;

    struct State;

private:
    std::shared_ptr<State> _state;
};

}  // namespace engine
