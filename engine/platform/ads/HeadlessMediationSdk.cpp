/*
 * Simulates an ad mediation SDK without any ad network: loads, shows, banners and consent answers
 * follow scripted settings and are reported through events. Public calls copy what they need under
 * the mutex and post a task to the looper thread, which raises the events once the mutex is
 * released. An optional presenter draws the ads and decides when a show ends; without one a timer
 * does. The tasks hold weak pointers, so the object must be owned by a shared_ptr or they do
 * nothing.
 */
#include "engine/platform/ads/HeadlessMediationSdk.h"

#include <atomic>

#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/platform/system/Device.h"
#include "engine/storage/ApplicationPaths.h"
#include "engine/storage/Directory.h"
#include "engine/storage/File.h"
#include "engine/storage/Path.h"

namespace engine {

namespace {

constexpr int AdNotReadyCode = -24;
constexpr int NoNetworkCode = -1009;

bool Offline() {
    return Device::InternetReachability() == NetworkReachability::NotReachable;
}

}  // namespace

HeadlessMediationSdk::HeadlessMediationSdk(HeadlessMediationOptions options)
    : _options(std::move(options)), _thread(std::make_unique<Looper>("MediationSdk")) {
    // Needs no lock, as no other caller can reach the object yet.
    LoadConsent();
}

HeadlessMediationSdk::~HeadlessMediationSdk() {
    _thread->Stop();
}

// Runs an event through the dispatcher if there is one, else directly on the calling thread, which
// in this class is the looper. Callers must not hold _mutex, because a handler may call back into
// the SDK.
void HeadlessMediationSdk::Raise(std::function<void()> raise) {
    if (_options.dispatch) {
        _options.dispatch(std::move(raise));
    } else {
        raise();
    }
}

// --- Configuration and start ---------------------------------------------------------------------

void HeadlessMediationSdk::SetSdkKey(const std::string& key) {
    std::lock_guard lock(_mutex);
    _sdkKey = key;
}

void HeadlessMediationSdk::SetTargetingKeywords(const std::vector<std::string>& keywords) {
    std::lock_guard lock(_mutex);
    _keywords = keywords;
}

void HeadlessMediationSdk::SetHasUserConsent(bool consent) {
    std::lock_guard lock(_mutex);
    // Independent of the consent dialog: this flag is not written to disk, and
    // AdditionalConsentStatus does not look at it.
    _hasUserConsent = consent;
}

bool HeadlessMediationSdk::HasUserConsent() const {
    std::lock_guard lock(_mutex);
    return _hasUserConsent;
}

void HeadlessMediationSdk::InitializeSdk() {
    std::chrono::milliseconds delay;
    {
        std::lock_guard lock(_mutex);
        // Checked before _starting is set, so a call without a key does not use up the start and a
        // later one can succeed.
        if (_sdkKey.empty()) {
            Log::Error("[Mediation] the SDK cannot start without an SDK key");
            return;
        }
        // A repeated call is ignored and raises no second SdkInitialized.
        if (_starting) {
            return;
        }
        _starting = true;
        delay = _startDelay;
    }
    // A weak pointer lets the object be destroyed while the delayed task still waits; the task
    // then ends without an event.
    std::weak_ptr<HeadlessMediationSdk> weak = weak_from_this();
    _thread->PostDelayed(
        [weak] {
            auto self = weak.lock();
            if (!self) {
                return;
            }
            MediationSdkConfiguration configuration;
            {
                std::lock_guard lock(self->_mutex);
                self->_initialized = true;
                // The scripted configuration is frozen at this moment. Configuration() returns
                // this snapshot, so a later SetConfiguration does not change what callers see.
                self->_reported = self->_configuration;
                configuration = self->_reported;
            }
            self->Raise([self, configuration] { self->SdkInitialized.Invoke(configuration); });
        },
        delay);
}

bool HeadlessMediationSdk::IsInitialized() const {
    std::lock_guard lock(_mutex);
    return _initialized;
}

MediationSdkConfiguration HeadlessMediationSdk::Configuration() const {
    std::lock_guard lock(_mutex);
    return _reported;
}

bool HeadlessMediationSdk::IsTablet() const {
    std::lock_guard lock(_mutex);
    return _tablet;
}

std::string HeadlessMediationSdk::UserSegmentName() const {
    std::lock_guard lock(_mutex);
    return _userSegment;
}

void HeadlessMediationSdk::ShowMediationDebugger() {
    std::lock_guard lock(_mutex);
    ++_debuggerShown;
    Log::Info("[Mediation] the mediation debugger has nothing to show in this build");
}

// --- Full-screen ads -----------------------------------------------------------------------------

void HeadlessMediationSdk::LoadInterstitial(const std::string& adUnitId) {
    Load(Format::Interstitial, adUnitId);
}

// The last argument is accepted but has no effect; the same holds for rewarded ads.
void HeadlessMediationSdk::ShowInterstitial(const std::string& adUnitId, const std::string& placement,
                                            const std::string&) {
    Show(Format::Interstitial, adUnitId, placement);
}

bool HeadlessMediationSdk::IsInterstitialReady(const std::string& adUnitId) const {
    std::lock_guard lock(_mutex);
    // Uses find rather than the index operator, so asking about an unknown ad unit adds no entry.
    auto found = _interstitialReady.find(adUnitId);
    return found != _interstitialReady.end() && found->second;
}

void HeadlessMediationSdk::LoadRewardedAd(const std::string& adUnitId) {
    Load(Format::Rewarded, adUnitId);
}

void HeadlessMediationSdk::ShowRewardedAd(const std::string& adUnitId, const std::string& placement,
                                          const std::string&) {
    Show(Format::Rewarded, adUnitId, placement);
}

bool HeadlessMediationSdk::IsRewardedAdReady(const std::string& adUnitId) const {
    std::lock_guard lock(_mutex);
    auto found = _rewardedReady.find(adUnitId);
    return found != _rewardedReady.end() && found->second;
}

// Builds the ad description that goes with the events. It reads _revenue without locking, so the
// caller must hold _mutex.
MediationAdInfo HeadlessMediationSdk::AdFor(const std::string& adUnitId, const std::string& placement) const {
    MediationAdInfo ad;
    ad.adUnitIdentifier = adUnitId;
    ad.networkName = "Headless";
    ad.networkPlacement = adUnitId;
    ad.placement = placement;
    ad.creativeIdentifier = "headless-creative";
    ad.revenue = _revenue;
    return ad;
}

// Simulates one ad request for any format. The delay is fixed at the call, but success or failure
// is decided when the task runs, so a script change or a lost network in between still counts.
void HeadlessMediationSdk::Load(Format format, const std::string& adUnitId) {
    std::chrono::milliseconds delay;
    {
        std::lock_guard lock(_mutex);
        delay = _loadDelay;
    }
    std::weak_ptr<HeadlessMediationSdk> weak = weak_from_this();
    _thread->PostDelayed(
        [weak, format, adUnitId] {
            auto self = weak.lock();
            if (!self) {
                return;
            }
            std::optional<MediationErrorInfo> error;
            MediationAdInfo ad;
            // A banner that is on screen when its ad arrives is seen, and paid, at once.
            bool bannerSeen = false;
            const bool offline = Offline();
            {
                std::lock_guard lock(self->_mutex);
                if (offline) {
                    error = MediationErrorInfo{NoNetworkCode, "No network connection",
                                               "The device is offline; nothing was requested"};
                } else if (self->_failingLoads > 0) {
                    // After FailNextLoads(2, error) the next two loads that get here fail and the
                    // third succeeds, whatever their format or ad unit. Loads made offline do not
                    // use up the count.
                    --self->_failingLoads;
                    error = self->_loadError;
                } else {
                    ad = self->AdFor(adUnitId, {});
                    if (format == Format::Banner) {
                        auto& banner = self->_banners[adUnitId];
                        banner.loaded = true;
                        // Covers a banner shown before its ad arrived: ShowBanner saw nothing
                        // loaded then and reported no revenue.
                        bannerSeen = banner.visible;
                    } else {
                        (format == Format::Interstitial ? self->_interstitialReady
                                                        : self->_rewardedReady)[adUnitId] = true;
                    }
                }
            }
            // The mutex is released by now, and the events carry copies of the error and the ad.
            switch (format) {
                case Format::Interstitial:
                    self->Raise([self, adUnitId, error, ad] {
                        error ? self->InterstitialLoadFailed.Invoke(adUnitId, *error)
                              : self->InterstitialLoaded.Invoke(adUnitId, ad);
                    });
                    break;
                case Format::Rewarded:
                    self->Raise([self, adUnitId, error, ad] {
                        error ? self->RewardedAdLoadFailed.Invoke(adUnitId, *error)
                              : self->RewardedAdLoaded.Invoke(adUnitId, ad);
                    });
                    break;
                case Format::Banner:
                    // Both events go out in one call, so a dispatcher cannot put anything between
                    // the load and its revenue.
                    self->Raise([self, adUnitId, error, ad, bannerSeen] {
                        if (error) {
                            self->BannerLoadFailed.Invoke(adUnitId, *error);
                            return;
                        }
                        self->BannerLoaded.Invoke(adUnitId, ad);
                        if (bannerSeen) {
                            self->BannerRevenuePaid.Invoke(adUnitId, ad);
                        }
                    });
                    break;
            }
        },
        delay);
}

// Plays one full-screen ad. The script settings are copied once at the start, so changing them
// during a show affects only later shows. An ad that is not loaded ends in a display failure;
// otherwise the display events come first and EndShow closes the show.
void HeadlessMediationSdk::Show(Format format, const std::string& adUnitId, const std::string& placement) {
    const bool rewarded = format == Format::Rewarded;
    bool ready;
    bool click;
    bool reward;
    std::chrono::milliseconds duration;
    MediationAdInfo ad;
    std::shared_ptr<IMediationAdPresenter> presenter;
    {
        std::lock_guard lock(_mutex);
        presenter = _presenter;
        auto& readiness = rewarded ? _rewardedReady : _interstitialReady;
        // An ad unit that was never loaded gets an entry here with the value false, and so counts
        // as not ready.
        ready = readiness[adUnitId];
        readiness[adUnitId] = false;  // a shown ad is used up
        click = _clickDuringShow;
        reward = _rewardGranted;
        duration = _showDuration;
        ad = AdFor(adUnitId, placement);
    }
    std::weak_ptr<HeadlessMediationSdk> weak = weak_from_this();
    if (!ready) {
        // Posted instead of raised here, so the caller gets the failure as an event from the
        // looper, like any other outcome.
        _thread->Post([weak, rewarded, adUnitId, ad] {
            auto self = weak.lock();
            if (!self) {
                return;
            }
            MediationErrorInfo error{AdNotReadyCode, "Ad not ready", "No ad is loaded for " + adUnitId};
            self->Raise([self, rewarded, adUnitId, error, ad] {
                rewarded ? self->RewardedAdDisplayFailed.Invoke(adUnitId, error, ad)
                         : self->InterstitialDisplayFailed.Invoke(adUnitId, error, ad);
            });
        });
        return;
    }
    // On screen: displayed, then the impression's revenue, then perhaps a tap.
    _thread->Post([weak, rewarded, click, reward, duration, presenter, adUnitId, ad] {
        auto self = weak.lock();
        if (!self) {
            return;
        }
        // One call for the whole sequence keeps displayed, revenue and click in this order, even
        // when a dispatcher queues them.
        self->Raise([self, rewarded, click, adUnitId, ad] {
            if (rewarded) {
                self->RewardedAdDisplayed.Invoke(adUnitId, ad);
                self->RewardedAdRevenuePaid.Invoke(adUnitId, ad);
                if (click) {
                    self->RewardedAdClicked.Invoke(adUnitId, ad);
                }
            } else {
                self->InterstitialDisplayed.Invoke(adUnitId, ad);
                self->InterstitialRevenuePaid.Invoke(adUnitId, ad);
                if (click) {
                    self->InterstitialClicked.Invoke(adUnitId, ad);
                }
            }
        });
        // Without a presenter the timer at the end of Show closes the ad.
        if (!presenter) {
            return;
        }
        // The drawn overlay ends the show; a second close is ignored.
        auto ended = std::make_shared<std::atomic<bool>>(false);
        // Called after the displayed events were raised or handed to the dispatcher, and without
        // holding the mutex. Both callbacks share the ended flag and may arrive on any thread, so
        // they post their work to the looper.
        presenter->PresentAd(
            rewarded ? IMediationAdPresenter::AdKind::Rewarded : IMediationAdPresenter::AdKind::Interstitial,
            adUnitId, duration,
            [weak, ended, rewarded, reward, adUnitId, ad](bool watchedToEnd) {
                auto owner = weak.lock();
                // The exchange lets exactly one close through, even if two arrive at the same
                // time.
                if (!owner || ended->exchange(true)) {
                    return;
                }
                owner->_thread->Post([weak, rewarded, reward, watchedToEnd, adUnitId, ad] {
                    if (auto alive = weak.lock()) {
                        // The reward needs both the script's permission and a video watched to the
                        // end; closing early gives the hidden event alone.
                        alive->EndShow(rewarded, reward && watchedToEnd, adUnitId, ad);
                    }
                });
            },
            // A tap on the drawn ad while it is on screen.
            [weak, ended, rewarded, adUnitId, ad] {
                auto owner = weak.lock();
                // A tap that arrives after the close is dropped.
                if (!owner || ended->load()) {
                    return;
                }
                owner->_thread->Post([weak, rewarded, adUnitId, ad] {
                    if (auto alive = weak.lock()) {
                        alive->Raise([alive, rewarded, adUnitId, ad] {
                            rewarded ? alive->RewardedAdClicked.Invoke(adUnitId, ad)
                                     : alive->InterstitialClicked.Invoke(adUnitId, ad);
                        });
                    }
                });
            });
    });
    // The presenter's close callback ends this show; a timer as well would report the end twice.
    if (presenter) {
        return;
    }
    // The end of the show after the scripted time.
    _thread->PostDelayed(
        [weak, rewarded, reward, adUnitId, ad] {
            if (auto self = weak.lock()) {
                self->EndShow(rewarded, reward, adUnitId, ad);
            }
        },
        duration);
}

// The reward of a video watched to the end, then the close.
void HeadlessMediationSdk::EndShow(bool rewarded, bool reward, const std::string& adUnitId,
                                   const MediationAdInfo& ad) {
    // A strong pointer keeps the object alive until a dispatcher that defers the event has run it.
    auto self = shared_from_this();
    Raise([self, rewarded, reward, adUnitId, ad] {
        if (rewarded) {
            // The reward comes before the hidden event, so a listener that acts on the close
            // already knows whether it was earned.
            if (reward) {
                self->RewardedAdReceivedReward.Invoke(adUnitId, MediationReward{"reward", 1}, ad);
            }
            self->RewardedAdHidden.Invoke(adUnitId, ad);
        } else {
            self->InterstitialHidden.Invoke(adUnitId, ad);
        }
    });
}

// --- Banner --------------------------------------------------------------------------------------

void HeadlessMediationSdk::SetBannerWidth(const std::string& adUnitId, float width) {
    std::lock_guard lock(_mutex);
    // May come before CreateBanner: the entry is made here, and CreateBanner later fills in the
    // position and keeps the width.
    _banners[adUnitId].width = width;
}

void HeadlessMediationSdk::SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                                   const std::string& value) {
    std::lock_guard lock(_mutex);
    _banners[adUnitId].extraParameters[key] = value;
}

void HeadlessMediationSdk::CreateBanner(const std::string& adUnitId, BannerPosition position) {
    {
        std::lock_guard lock(_mutex);
        auto& banner = _banners[adUnitId];
        banner.created = true;
        banner.position = position;
    }
    // Load locks _mutex itself, so the block above must have released it.
    Load(Format::Banner, adUnitId);
}

// Puts a created banner on screen, even if its ad is still loading. The revenue event is raised
// here if the ad is already loaded; otherwise the load task raises it when the ad arrives.
void HeadlessMediationSdk::ShowBanner(const std::string& adUnitId) {
    BannerPosition position;
    std::shared_ptr<IMediationAdPresenter> presenter;
    bool seen = false;
    MediationAdInfo ad;
    {
        std::lock_guard lock(_mutex);
        auto found = _banners.find(adUnitId);
        if (found == _banners.end() || !found->second.created) {
            Log::Warning("[Mediation] banner " + adUnitId + " shown before it was created");
            return;
        }
        // An impression is paid when a loaded banner comes on screen, not when it loads.
        seen = !found->second.visible && found->second.loaded;
        // Set after the check above: a second ShowBanner finds the banner visible and reports no
        // revenue, while a show after HideBanner counts as a new impression.
        found->second.visible = true;
        position = found->second.position;
        presenter = _presenter;
        ad = AdFor(adUnitId, {});
    }
    std::weak_ptr<HeadlessMediationSdk> weak = weak_from_this();
    if (seen) {
        _thread->Post([weak, adUnitId, ad] {
            if (auto self = weak.lock()) {
                self->Raise([self, adUnitId, ad] { self->BannerRevenuePaid.Invoke(adUnitId, ad); });
            }
        });
    }
    if (presenter) {
        // The callback holds a weak pointer, because the presenter may keep it longer than this
        // object lives.
        presenter->SetBannerVisible(adUnitId, position, true, [weak, adUnitId] {
            if (auto self = weak.lock()) {
                self->ClickBanner(adUnitId);
            }
        });
    }
}

void HeadlessMediationSdk::HideBanner(const std::string& adUnitId) {
    BannerPosition position;
    std::shared_ptr<IMediationAdPresenter> presenter;
    {
        std::lock_guard lock(_mutex);
        auto found = _banners.find(adUnitId);
        // Hiding an unknown banner does nothing and, unlike showing one, logs no warning.
        if (found == _banners.end()) {
            return;
        }
        // The loaded flag stays set, so the next ShowBanner reports revenue without another load.
        found->second.visible = false;
        position = found->second.position;
        presenter = _presenter;
    }
    if (presenter) {
        presenter->SetBannerVisible(adUnitId, position, false, nullptr);
    }
}

void HeadlessMediationSdk::ClickBanner(const std::string& adUnitId) {
    MediationAdInfo ad;
    {
        std::lock_guard lock(_mutex);
        auto found = _banners.find(adUnitId);
        // A tap counts just while the banner is visible, so one that arrives after HideBanner is
        // dropped.
        if (found == _banners.end() || !found->second.visible) {
            return;
        }
        ad = AdFor(adUnitId, {});
    }
    std::weak_ptr<HeadlessMediationSdk> weak = weak_from_this();
    _thread->Post([weak, adUnitId, ad] {
        if (auto self = weak.lock()) {
            self->Raise([self, adUnitId, ad] { self->BannerClicked.Invoke(adUnitId, ad); });
        }
    });
}

// --- Consent -------------------------------------------------------------------------------------

bool HeadlessMediationSdk::HasSupportedCmp() const {
    std::lock_guard lock(_mutex);
    return _hasSupportedCmp;
}

// Asks for consent in one of three ways: an error if no consent platform is supported, the
// scripted answer if there are no dialogs, else a popup. The last two meet in finish, which stores
// the answer and calls done.
void HeadlessMediationSdk::ShowCmpForExistingUser(std::function<void(const std::optional<CmpError>&)> done) {
    std::weak_ptr<HeadlessMediationSdk> weak = weak_from_this();
    // Runs on the looper. A scripted error discards the answer but is still passed to done.
    auto finish = [weak, done](std::optional<bool> accepted) {
        auto self = weak.lock();
        if (!self) {
            return;
        }
        std::optional<CmpError> error;
        {
            std::lock_guard lock(self->_mutex);
            error = self->_cmpError;
        }
        if (accepted && !error) {
            // Comes before done, so the callback can already read the new decision. RecordConsent
            // takes _mutex, which is why the error was copied in its own block.
            self->RecordConsent(*accepted);
        }
        if (done) {
            self->Raise([done, error] { done(error); });
        }
    };
    bool supported;
    bool accepts;
    {
        std::lock_guard lock(_mutex);
        supported = _hasSupportedCmp;
        accepts = _cmpAccepts;
    }
    if (!supported) {
        _thread->Post([weak, done] {
            // Nothing is recorded here, so an earlier decision stays in force.
            if (auto self = weak.lock(); self && done) {
                self->Raise([done] { done(CmpError{-1, "No supported consent platform", 0, ""}); });
            }
        });
        return;
    }
    if (!_options.dialogs) {
        // Posted even though the answer is known, so done is not called from inside this method.
        _thread->Post([finish, accepts] { finish(accepts); });
        return;
    }
    // A raw pointer to a member of this object; the popup actions check the weak pointer before
    // they use it.
    auto* thread = _thread.get();
    SystemPopupRequest request;
    request.title = "Your privacy";
    request.message = "We and our partners use data from this device to show and measure ads. Do you agree?";
    request.labels = {"Accept", "Reject", ""};
    // The button only posts the answer, which leaves the file write to the looper rather than the
    // thread that reports the press.
    request.actions[SystemPopupRequest::Positive] = [weak, thread, finish] {
        if (weak.lock()) {
            thread->Post([finish] { finish(true); });
        }
    };
    request.actions[SystemPopupRequest::Negative] = [weak, thread, finish] {
        if (weak.lock()) {
            thread->Post([finish] { finish(false); });
        }
    };
    _options.dialogs->ShowPopup(std::move(request));
}

std::optional<bool> HeadlessMediationSdk::AdditionalConsentStatus(int vendorId) const {
    std::lock_guard lock(_mutex);
    auto found = _vendorOverrides.find(vendorId);
    // An override without a value falls through to the general decision, which is itself empty
    // until the user has answered.
    if (found != _vendorOverrides.end() && found->second) {
        return found->second;
    }
    return _consentDecision;
}

std::string HeadlessMediationSdk::ConsentPath() const {
    return Path::Combine(ApplicationPaths::PersistentDataPath(), "platform", "mediation_consent.json");
}

// Updates memory first and writes the file outside the lock, so readers do not wait for the disk.
// If the write fails, the decision still holds for this run but is not there after a restart.
void HeadlessMediationSdk::RecordConsent(bool accepted) {
    {
        std::lock_guard lock(_mutex);
        _consentDecision = accepted;
    }
    const auto path = ConsentPath();
    try {
        Directory::CreateDirectory(Path::GetDirectoryName(path));
        File::WriteAllTextAtomic(path, Json{{"accepted", accepted}}.dump());
    } catch (const std::exception& error) {
        Log::Error("[Mediation] cannot keep the consent decision: " + std::string(error.what()));
    }
}

// Restores the decision of an earlier run. A missing file is normal and leaves it empty; content
// without a boolean "accepted" also leaves it empty and is logged.
void HeadlessMediationSdk::LoadConsent() {
    const auto path = ConsentPath();
    if (!File::Exists(path)) {
        return;
    }
    auto json = Json::parse(File::ReadAllText(path), nullptr, false);
    if (json.is_object() && json.contains("accepted") && json["accepted"].is_boolean()) {
        _consentDecision = json["accepted"].get<bool>();
    } else {
        Log::Error("[Mediation] " + path + " is damaged; consent will be asked again");
    }
}

// --- Scripting -----------------------------------------------------------------------------------

void HeadlessMediationSdk::SetPresenter(std::shared_ptr<IMediationAdPresenter> presenter) {
    std::lock_guard lock(_mutex);
    // A show whose presenter was already copied keeps that one; later calls use the new one.
    _presenter = std::move(presenter);
}

void HeadlessMediationSdk::SetConfiguration(MediationSdkConfiguration configuration) {
    std::lock_guard lock(_mutex);
    // Must be set before the start task runs, as that is when it is copied for callers.
    _configuration = std::move(configuration);
}

void HeadlessMediationSdk::SetStartDelay(std::chrono::milliseconds delay) {
    std::lock_guard lock(_mutex);
    // Read once, when InitializeSdk is called.
    _startDelay = delay;
}

void HeadlessMediationSdk::SetLoadDelay(std::chrono::milliseconds delay) {
    std::lock_guard lock(_mutex);
    _loadDelay = delay;
}

void HeadlessMediationSdk::FailNextLoads(int count, MediationErrorInfo error) {
    std::lock_guard lock(_mutex);
    // Replaces what is left of an earlier count instead of adding to it; 0 ends the failures.
    _failingLoads = count;
    _loadError = std::move(error);
}

void HeadlessMediationSdk::SetShowDuration(std::chrono::milliseconds duration) {
    std::lock_guard lock(_mutex);
    _showDuration = duration;
}

void HeadlessMediationSdk::SetRewardGranted(bool granted) {
    std::lock_guard lock(_mutex);
    // With a presenter this is only a permission: the video must also be watched to the end.
    _rewardGranted = granted;
}

void HeadlessMediationSdk::SetClickDuringShow(bool click) {
    std::lock_guard lock(_mutex);
    // Scripts the click that directly follows the display; taps reported by a presenter arrive
    // regardless of it.
    _clickDuringShow = click;
}

void HeadlessMediationSdk::SetRevenue(double revenue) {
    std::lock_guard lock(_mutex);
    _revenue = revenue;
}

void HeadlessMediationSdk::SetTablet(bool tablet) {
    std::lock_guard lock(_mutex);
    _tablet = tablet;
}

void HeadlessMediationSdk::SetUserSegmentName(std::string name) {
    std::lock_guard lock(_mutex);
    _userSegment = std::move(name);
}

void HeadlessMediationSdk::SetHasSupportedCmp(bool supported) {
    std::lock_guard lock(_mutex);
    _hasSupportedCmp = supported;
}

void HeadlessMediationSdk::SetCmpAnswer(bool accepts, std::optional<CmpError> error) {
    std::lock_guard lock(_mutex);
    // The answer is used only when no dialogs are set, while the error also overrides an answer
    // given in the popup.
    _cmpAccepts = accepts;
    _cmpError = std::move(error);
}

void HeadlessMediationSdk::SetVendorConsent(int vendorId, std::optional<bool> status) {
    std::lock_guard lock(_mutex);
    // Passing no value makes the vendor follow the general decision again.
    _vendorOverrides[vendorId] = status;
}

std::optional<HeadlessMediationSdk::BannerState> HeadlessMediationSdk::Banner(
    const std::string& adUnitId) const {
    std::lock_guard lock(_mutex);
    auto found = _banners.find(adUnitId);
    if (found == _banners.end()) {
        return std::nullopt;
    }
    // Returned as a copy, so the caller can inspect it without the lock and does not see later
    // changes.
    return found->second;
}

std::string HeadlessMediationSdk::SdkKey() const {
    std::lock_guard lock(_mutex);
    return _sdkKey;
}

std::vector<std::string> HeadlessMediationSdk::TargetingKeywords() const {
    std::lock_guard lock(_mutex);
    return _keywords;
}

int HeadlessMediationSdk::MediationDebuggerShowCount() const {
    std::lock_guard lock(_mutex);
    return _debuggerShown;
}

bool HeadlessMediationSdk::WaitIdle(std::chrono::milliseconds timeout) {
    // Waits for the looper alone; events already handed to a dispatcher may still be pending
    // there.
    return _thread->WaitIdle(timeout);
}

}  // namespace engine
