#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/BoundEvent.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/AdActionResultType.h"
#include "game/Scripts/Ui/UiManager/EffectGuiBehaviour.h"

namespace Ui::Popups::Settings {

// The consent window of the privacy module as the settings popup sees it: whether it applies to this
// user, and its opening from the settings (the callback hears whether it closed without error);
// without the privacy module it applies to nobody and opens nothing. A test registers a stand-in
// derived from it under ConsentWindow.
class ConsentWindow {
public:
    virtual ~ConsentWindow() = default;

    virtual bool IsAvailable();
    virtual void ShowFromSettings(std::function<void(bool)> closed);

    // The registered consent window (a test's), else the shipped one.
    static ConsentWindow& Current();
};

// The settings popup: switches for sound, speech, vibration and blood, restoring purchases, the
// store subscription and the privacy consent window. A tap on the background offers an interstitial
// first and closes it whatever the answer.
class SettingsPopup : public UiManager::EffectGuiBehaviour {
public:
    using AdResult = Modules::General::Abstraction::AdActionResultType;
    using InterstitialRequest = std::function<void(const std::string&, std::function<void(AdResult)>)>;

    static constexpr const char* BackgroundKey = "_Background";
    static constexpr const char* SoundKey = "_Sound";
    static constexpr const char* SpeechKey = "_Speech";
    static constexpr const char* VibrationKey = "_Vibration";
    static constexpr const char* RestorePurchaseKey = "_RestorePurchases";
    static constexpr const char* GameCenterKey = "_GameCenter";
    static constexpr const char* RestoreProgressKey = "_RestoreProgress";
    static constexpr const char* BloodKey = "_Blood";
    static constexpr const char* PlayStoreSubscriptionKey = "_PlayStoreSubscription";
    static constexpr const char* PrivacyAndTermsKey = "_PrivacyAndTerms";
    static constexpr const char* ButtonPostfix = "Button";
    static constexpr const char* TextPostfix = "Text";
    static constexpr const char* ImagePostfix = "Image";
    static constexpr const char* OnText = "On";
    static constexpr const char* OffText = "Off";
    static constexpr float InactiveState = 0.7f;
    static constexpr const char* ClickSound = "UI/button_click";
    static constexpr const char* InterstitialPlacement = "SettingsClose";
    static constexpr const char* TobbleBloodKey = "TobbleBlood";

    SettingsPopup(engine::GameObject* templateObject, engine::RectTransform* parent,
                  UiManager::WindowType type = UiManager::WindowType::SettingsPopup);
    ~SettingsPopup() override;

    void Create() override;
    void Drop() override;
    void UpdateView(const std::string& itemId);
    void UpdateViewCompletely();
    void ButtonsSetActive(bool isAndroidPlatform);

    void OnSoundButtonClicked();
    void OnSpeechButtonClicked();
    void OnVibrationButtonClicked();
    void OnRestorePurchasesButtonClicked();
    void OnGameCenterButtonClicked();
    void OnRestoreProgressButtonClicked();
    void OnBloodButtonClicked();
    void OnPlayStoreSubscriptionButtonClicked();
    void OnPrivacyAndTermsButtonClicked();
    void OnBackgroundButtonClicked();

    const std::array<std::vector<std::string>, 2>& itemGroups() const { return _itemGroups; }

    // Seams, set before Show: the interstitial (default: the game's ad manager; without one the
    // answer is an error at once).
    void SetInterstitialRequest(InterstitialRequest request) { interstitial = std::move(request); }

private:
    bool State(const std::string& itemId) const;
    void Unwire();

    std::array<std::vector<std::string>, 2> _itemGroups;
    std::vector<std::string> androidTurnOffItems;
    std::vector<std::string> iosTurnOffItems;
    std::map<std::string, engine::Ref<engine::Button>> buttonDict;
    std::map<std::string, std::function<void()>> actionDict;
    std::map<std::string, engine::BoundEvent<>::Listener> listeners;
    std::map<std::string, std::pair<engine::Ref<engine::Text>, std::string>> switchableTextDict;
    std::map<std::string, std::pair<engine::Ref<engine::GameObject>, engine::Ref<engine::GameObject>>>
        switchableImageDict;
    engine::Ref<engine::Button> backgroundButton;
    engine::BoundEvent<>::Listener backgroundListener;
    engine::Ref<engine::CanvasGroup> bloodCanvasGroup;
    InterstitialRequest interstitial;
    bool backgroundPressed = false;
    // Expires with the popup's drop, so a late ad answer finds it gone.
    std::shared_ptr<bool> aliveToken;
};

}  // namespace Ui::Popups::Settings
