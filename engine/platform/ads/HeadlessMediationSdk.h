#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/ads/IMediationSdk.h"
#include "engine/platform/java/Looper.h"
#include "engine/platform/system/ISystemDialogs.h"

namespace engine {

// Where a window build draws the stand-in's ads. Without one the SDK "shows" a full-screen ad for
// its scripted time; with one, the presenter decides when the show ends by calling `closed` once
// (any thread), saying whether the ad was watched to the end. PresentAd is called on the SDK's
// thread after the displayed callbacks; SetBannerVisible on the thread that shows or hides. The
// presenter calls `clicked` (any thread) at every tap on the ad or the shown banner; the SDK raises
// it as that ad's click.
class IMediationAdPresenter {
public:
    enum class AdKind { Interstitial, Rewarded };

    virtual ~IMediationAdPresenter() = default;
    virtual void PresentAd(AdKind kind, const std::string& adUnitId, std::chrono::milliseconds showTime,
                           std::function<void(bool watchedToEnd)> closed, std::function<void()> clicked) = 0;
    // A banner was shown or hidden at its anchor; `clicked` is empty when it is hidden.
    virtual void SetBannerVisible(const std::string& adUnitId, BannerPosition position, bool visible,
                                  std::function<void()> clicked) = 0;
};

struct HeadlessMediationOptions {
    // Where the SDK's events are raised; on the SDK's own thread when empty.
    std::function<void(std::function<void()>)> dispatch;
    // The consent window; answered at once with the scripted decision when there is none.
    std::shared_ptr<ISystemDialogs> dialogs;
};

// The mediation SDK without a screen: it starts, loads and shows ads on its own thread with the
// callbacks in the order a real network gives them (displayed, revenue paid, [clicked], then after
// the show time [reward] and hidden), fills banners (paid when a loaded banner comes on screen),
// fails every load while the device is offline, and asks for consent once, remembering the
// answer in <persistent-data>/platform/mediation_consent.json. The window build draws its ads as
// overlays; this one "shows" for a scriptable time. Tests script start-up, failures, rewards,
// clicks, revenue and the consent answer. Make it with std::make_shared. Thread-safe.
class HeadlessMediationSdk : public IMediationSdk, public std::enable_shared_from_this<HeadlessMediationSdk> {
public:
    // The state of one banner, for tests and the overlay.
    struct BannerState {
        bool created = false;
        bool loaded = false;
        bool visible = false;
        BannerPosition position = BannerPosition::BottomCenter;
        float width = 0;
        std::map<std::string, std::string> extraParameters;
    };

    explicit HeadlessMediationSdk(HeadlessMediationOptions options = {});
    ~HeadlessMediationSdk() override;

    void SetSdkKey(const std::string& key) override;
    void SetTargetingKeywords(const std::vector<std::string>& keywords) override;
    void SetHasUserConsent(bool consent) override;
    bool HasUserConsent() const override;
    void InitializeSdk() override;
    bool IsInitialized() const override;
    MediationSdkConfiguration Configuration() const override;
    bool IsTablet() const override;
    std::string UserSegmentName() const override;
    void ShowMediationDebugger() override;

    void LoadInterstitial(const std::string& adUnitId) override;
    void ShowInterstitial(const std::string& adUnitId, const std::string& placement,
                          const std::string& customData = {}) override;
    bool IsInterstitialReady(const std::string& adUnitId) const override;
    void LoadRewardedAd(const std::string& adUnitId) override;
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement,
                        const std::string& customData = {}) override;
    bool IsRewardedAdReady(const std::string& adUnitId) const override;

    void SetBannerWidth(const std::string& adUnitId, float width) override;
    void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                 const std::string& value) override;
    void CreateBanner(const std::string& adUnitId, BannerPosition position) override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;

    bool HasSupportedCmp() const override;
    void ShowCmpForExistingUser(std::function<void(const std::optional<CmpError>&)> done) override;
    std::optional<bool> AdditionalConsentStatus(int vendorId) const override;

    // Where ads are drawn from the next show on; without one a show lasts the scripted time.
    void SetPresenter(std::shared_ptr<IMediationAdPresenter> presenter);

    // --- Scripting and inspection ---------------------------------------------------------------
    void SetConfiguration(MediationSdkConfiguration configuration);
    void SetStartDelay(std::chrono::milliseconds delay);
    void SetLoadDelay(std::chrono::milliseconds delay);
    // The next `count` loads (of any ad unit) fail with the error.
    void FailNextLoads(int count, MediationErrorInfo error);
    // How long an interstitial or rewarded video stays on screen.
    void SetShowDuration(std::chrono::milliseconds duration);
    // Whether the next rewarded videos are watched to the end (reward) or closed early.
    void SetRewardGranted(bool granted);
    // Whether the player taps the next ads while they are shown.
    void SetClickDuringShow(bool click);
    void SetRevenue(double revenue);
    void SetTablet(bool tablet);
    void SetUserSegmentName(std::string name);
    void SetHasSupportedCmp(bool supported);
    // The decision given when there is no dialog, and an error the window ends with.
    void SetCmpAnswer(bool accepts, std::optional<CmpError> error = std::nullopt);
    // A vendor's status regardless of the decision (nullopt: follow the decision).
    void SetVendorConsent(int vendorId, std::optional<bool> status);
    void ClickBanner(const std::string& adUnitId);

    std::optional<BannerState> Banner(const std::string& adUnitId) const;
    std::string SdkKey() const;
    std::vector<std::string> TargetingKeywords() const;
    int MediationDebuggerShowCount() const;
    bool WaitIdle(std::chrono::milliseconds timeout = std::chrono::seconds(5));

private:
    enum class Format { Interstitial, Rewarded, Banner };

    void Raise(std::function<void()> raise);
    void Load(Format format, const std::string& adUnitId);
    void Show(Format format, const std::string& adUnitId, const std::string& placement);
    void EndShow(bool rewarded, bool reward, const std::string& adUnitId, const MediationAdInfo& ad);
    MediationAdInfo AdFor(const std::string& adUnitId, const std::string& placement) const;
    void RecordConsent(bool accepted);
    void LoadConsent();
    std::string ConsentPath() const;

    HeadlessMediationOptions _options;
    mutable std::mutex _mutex;
    std::string _sdkKey;
    std::vector<std::string> _keywords;
    bool _hasUserConsent = false;
    bool _starting = false;
    bool _initialized = false;
    MediationSdkConfiguration _configuration{ConsentFlowUserGeography::Other, "US"};
    MediationSdkConfiguration _reported;
    std::chrono::milliseconds _startDelay{0};
    std::chrono::milliseconds _loadDelay{0};
    std::chrono::milliseconds _showDuration{0};
    int _failingLoads = 0;
    MediationErrorInfo _loadError;
    bool _rewardGranted = true;
    bool _clickDuringShow = false;
    double _revenue = 0.001;
    bool _tablet = false;
    std::string _userSegment;
    bool _hasSupportedCmp = true;
    bool _cmpAccepts = true;
    std::optional<CmpError> _cmpError;
    std::optional<bool> _consentDecision;
    std::map<int, std::optional<bool>> _vendorOverrides;
    std::map<std::string, bool> _interstitialReady;
    std::map<std::string, bool> _rewardedReady;
    std::map<std::string, BannerState> _banners;
    int _debuggerShown = 0;
    std::shared_ptr<IMediationAdPresenter> _presenter;
    std::unique_ptr<Looper> _thread;
};

}  // namespace engine
