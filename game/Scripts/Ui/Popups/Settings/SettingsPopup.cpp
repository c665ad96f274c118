/*
 * Connects the settings buttons to the game's services and shows their state. Create builds a
 * table of actions by item id, wires each button found in the template, hides the ones that don't
 * apply and refreshes the view. A tap on a switch changes its service first and then calls
 * UpdateView, which reads the state back through State, so for sound, speech and blood the
 * services hold the truth and the popup keeps no copy. Tapping the background asks for an
 * interstitial and hides the popup on its answer. Unwire undoes the wiring, both before a repeated
 * Create and in Drop.
 */
#include "game/Scripts/Ui/Popups/Settings/SettingsPopup.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/platform/system/Device.h"
#include "game/MaxPlugin/Runtime/Scripts/Privacy/MaxPrivacyService.h"
#include "game/Scripts/Common/Sound/InterfaceSounds.h"
#include "game/Scripts/Common/Sound/SoundManager.h"
#include "game/Scripts/Game/GameServices/AdvertisingServices/CustomAdvertisingManager.h"
#include "game/Scripts/Game/GameServices/BloodServices/BloodService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/GameServices/RegisteredOrShipped.h"
#include "game/Scripts/Game/GameServices/SubscriptionServices/SubscriptionService.h"
#include "game/Scripts/Purchases/PurchasesService.h"
#include "game/Scripts/Ui/Popups/UiPopupServices.h"

namespace Ui::Popups::Settings {

using Game::GameServices::GameServicesHub;
using UiManager::WindowType;

namespace {

constexpr const char* Tag = "[SettingsPopup] ";

// A missing ad manager is answered with Error at once; the background handler hides the popup on
// any result, so the player isn't kept here for want of an ad.
void DefaultInterstitial(const std::string& placement,
                         std::function<void(SettingsPopup::AdResult)> callback) {
    const auto ads = GameServicesHub::AdvertisingManager();
    if (!ads) {
        engine::Log::Warning(std::string(Tag) + "no ad manager: no interstitial");
        callback(SettingsPopup::AdResult::Error);
        return;
    }
    ads->ShowInterstitial(placement, engine::Delegate<void(SettingsPopup::AdResult)>(std::move(callback)));
}

void Click() {
    Common::Sound::InterfaceSounds::Current().Play(SettingsPopup::ClickSound);
}

void Activate(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

}  // namespace

SettingsPopup::SettingsPopup(engine::GameObject* templateObject, engine::RectTransform* parent,
                             WindowType type)
    : EffectGuiBehaviour(templateObject, parent, type), interstitial(DefaultInterstitial) {
    // The first group lists the items that get a button and an action. The second holds the
    // switches, which also have a text and an on and off image; an id added there needs a case in
    // State, or the refresh throws.
    _itemGroups[0] = {SoundKey,      SpeechKey,          VibrationKey, RestorePurchaseKey,
                      GameCenterKey, RestoreProgressKey, BloodKey,     PlayStoreSubscriptionKey};
    _itemGroups[1] = {SoundKey, SpeechKey, VibrationKey, BloodKey};
    androidTurnOffItems = {RestorePurchaseKey, GameCenterKey, RestoreProgressKey};
    iosTurnOffItems = {GameCenterKey, RestoreProgressKey};
}

// Covers a popup destroyed without Drop: an interstitial answer that comes later then finds the
// token false or expired.
SettingsPopup::~SettingsPopup() {
    if (aliveToken) {
        *aliveToken = false;
    }
}

// No service instance counts as unavailable, which leaves the privacy button out of the wiring and
// hidden.
bool ConsentWindow::IsAvailable() {
    const auto* privacy = Modules::Max::MaxPrivacyService::InstanceIfExist();
    return privacy != nullptr && privacy->IsCmpAvailableForUser();
}

// The callback is passed on only if the service exists; otherwise it is never called, so a caller
// must not depend on it.
void ConsentWindow::ShowFromSettings(std::function<void(bool)> closed) {
    if (auto* privacy = Modules::Max::MaxPrivacyService::InstanceIfExist()) {
        privacy->ShowCmpWindowFromSettings(std::move(closed));
    }
}

ConsentWindow& ConsentWindow::Current() {
    return Game::GameServices::RegisteredOrShipped<ConsentWindow>();
}

// May run again on the same object, so it first renews the token, allows the background tap again
// and removes the old listeners. Without Unwire a second creation would leave two listeners on a
// button, and one tap would switch the sound on and straight back off.
void SettingsPopup::Create() {
    EffectGuiBehaviour::Create();
    aliveToken = std::make_shared<bool>(true);
    backgroundPressed = false;
    Unwire();
    actionDict = {
        {SoundKey, [this] { OnSoundButtonClicked(); }},
        {SpeechKey, [this] { OnSpeechButtonClicked(); }},
        {VibrationKey, [this] { OnVibrationButtonClicked(); }},
        {RestorePurchaseKey, [this] { OnRestorePurchasesButtonClicked(); }},
        {GameCenterKey, [this] { OnGameCenterButtonClicked(); }},
        {RestoreProgressKey, [this] { OnRestoreProgressButtonClicked(); }},
        {BloodKey, [this] { OnBloodButtonClicked(); }},
        {PlayStoreSubscriptionKey, [this] { OnPlayStoreSubscriptionButtonClicked(); }},
    };
    // A reference, so the added privacy item stays in the group for later creations; the search
    // keeps it from being added twice. This has to come before the wiring loop, which goes through
    // the same list.
    auto& buttons = _itemGroups[0];
    if (ConsentWindow::Current().IsAvailable()) {
        if (std::find(buttons.begin(), buttons.end(), PrivacyAndTermsKey) == buttons.end()) {
            buttons.emplace_back(PrivacyAndTermsKey);
        }
        // Set on each creation, outside the search, because actionDict was just rebuilt without
        // it.
        actionDict[PrivacyAndTermsKey] = [this] { OnPrivacyAndTermsButtonClicked(); };
    }
    engine::CanvasGroup* group = nullptr;
    if (TryGetElementComponent(std::string(BloodKey) + ButtonPostfix, group)) {
        bloodCanvasGroup = group;
    }
    engine::Button* button = nullptr;
    if (TryGetElementComponent(BackgroundKey, button) && button != nullptr) {
        backgroundButton = button;
        backgroundListener = button->OnClick().AddListener([this] { OnBackgroundButtonClicked(); });
    }
    for (const auto& id : buttons) {
        button = nullptr;
        const auto action = actionDict.find(id);
        // An item needs both a button in the template and an action. One without either is logged
        // and skipped, and the rest are still wired.
        if (!TryGetElementComponent(id + ButtonPostfix, button) || button == nullptr ||
            action == actionDict.end()) {
            engine::Log::Warning(std::string(Tag) + "no button " + id + ButtonPostfix);
            continue;
        }
        listeners[id] = button->OnClick().AddListener(action->second);
        buttonDict[id] = button;
    }
    ButtonsSetActive(true);
    for (const auto& id : _itemGroups[1]) {
        engine::Text* text = nullptr;
        if (TryGetElementComponent(id + TextPostfix, text) && text != nullptr) {
            // The template's text is the format: the first creation reads it, later ones keep it.
            const auto known = switchableTextDict.find(id);
            // UpdateView writes the finished text into the same component. A template text of
            // "Sound {0}" has lost its placeholder after the first refresh, so reading it again
            // would freeze the label at its last state.
            const std::string format =
                known != switchableTextDict.end() ? known->second.second : text->GetText();
            switchableTextDict[id] = {engine::Ref<engine::Text>(text), format};
        }
        engine::GameObject* on = nullptr;
        engine::GameObject* off = nullptr;
        TryGetElement(id + "On" + ImagePostfix, on);
        TryGetElement(id + "Off" + ImagePostfix, off);
        switchableImageDict[id] = {engine::Ref<engine::GameObject>(on), engine::Ref<engine::GameObject>(off)};
    }
    UpdateViewCompletely();
}

// Hides the items the platform doesn't use: on Android restore purchases, game center and restore
// progress, otherwise only the last two. The store subscription button shows only on Android with
// an active subscription, and a missing service counts as none.
void SettingsPopup::ButtonsSetActive(bool isAndroidPlatform) {
    for (const auto& id : isAndroidPlatform ? androidTurnOffItems : iosTurnOffItems) {
        engine::GameObject* element = nullptr;
        if (TryGetElement(id + ButtonPostfix, element)) {
            element->SetActive(false);
        }
    }
    engine::GameObject* element = nullptr;
    if (TryGetElement(std::string(PlayStoreSubscriptionKey) + ButtonPostfix, element)) {
        const auto subscription = GameServicesHub::SubscriptionService();
        element->SetActive(isAndroidPlatform && subscription && subscription->IsSubscriptionActive());
    }
    if (TryGetElement(std::string(PrivacyAndTermsKey) + ButtonPostfix, element)) {
        element->SetActive(ConsentWindow::Current().IsAvailable());
    }
}

// Takes only the ids of the switch group and throws for others. For sound, speech and blood a
// missing service reads as off.
bool SettingsPopup::State(const std::string& itemId) const {
    if (itemId == SoundKey) {
        const auto sound = GameServicesHub::SoundManager();
        return sound && sound->SoundEnabled();
    }
    if (itemId == SpeechKey) {
        const auto sound = GameServicesHub::SoundManager();
        return sound && sound->VoiceEnabled();
    }
    if (itemId == VibrationKey) {
        return true;
    }
    if (itemId == BloodKey) {
        const auto blood = GameServicesHub::BloodService();
        return blood && blood->IsTobbleBloodActive();
    }
    throw engine::ArgumentOutOfRangeException("itemId");
}

// The state is read first, so an unknown id throws before any part of the view changes. Texts and
// images that the template lacks are skipped.
void SettingsPopup::UpdateView(const std::string& itemId) {
    const bool on = State(itemId);
    if (const auto text = switchableTextDict.find(itemId);
        text != switchableTextDict.end() && text->second.first) {
        text->second.first->SetText(engine::Format(text->second.second, on ? OnText : OffText));
    }
    if (const auto images = switchableImageDict.find(itemId); images != switchableImageDict.end()) {
        // The two images get opposite values, so one of them shows at a time.
        Activate(images->second.first, on);
        Activate(images->second.second, !on);
    }
    if (itemId == BloodKey && bloodCanvasGroup) {
        const auto blood = GameServicesHub::BloodService();
        // The fading depends on whether the blood was bought and not on whether it is switched on:
        // bought but off still has full alpha.
        bloodCanvasGroup->SetAlpha(blood && blood->IsTobbleBloodBought() ? 1.0f : InactiveState);
    }
}

void SettingsPopup::UpdateViewCompletely() {
    for (const auto& id : _itemGroups[1]) {
        UpdateView(id);
    }
}

void SettingsPopup::OnSoundButtonClicked() {
    if (const auto sound = GameServicesHub::SoundManager()) {
        sound->SetSoundEnabled(!sound->SoundEnabled());
    }
    // After the switch: the click is heard only when the sound was just switched on.
    Click();
    UpdateView(SoundKey);
}

void SettingsPopup::OnSpeechButtonClicked() {
    if (const auto sound = GameServicesHub::SoundManager()) {
        sound->SetVoiceEnabled(!sound->VoiceEnabled());
    }
    Click();
    // Comes after the switch because UpdateView asks the sound manager again and would otherwise
    // show the old state.
    UpdateView(SpeechKey);
}

void SettingsPopup::OnVibrationButtonClicked() {
    Click();
    if (const auto images = switchableImageDict.find(VibrationKey); images != switchableImageDict.end()) {
        const auto& [on, off] = images->second;
        // Both states are read before either image changes. Starting with on shown and off hidden,
        // the result is on hidden and off shown; reading the first one late would give false and
        // leave both hidden.
        const bool onActive = on && on->ActiveSelf();
        const bool offActive = off && off->ActiveSelf();
        Activate(on, offActive);
        Activate(off, onActive);
    }
}

void SettingsPopup::OnRestorePurchasesButtonClicked() {
    Click();
    if (const auto purchases = GameServicesHub::PurchasesService()) {
        purchases->RestorePurchases();
    }
}

void SettingsPopup::OnGameCenterButtonClicked() {
    Click();
}

void SettingsPopup::OnRestoreProgressButtonClicked() {
    Click();
}

// Switches the blood only if it was bought. Otherwise, and also when there is no blood service,
// the settings close and the blood offer opens in their place.
void SettingsPopup::OnBloodButtonClicked() {
    Click();
    const auto blood = GameServicesHub::BloodService();
    if (blood && blood->IsTobbleBloodBought()) {
        blood->SwitchBlood(TobbleBloodKey, !blood->IsTobbleBloodActive());
        UpdateView(BloodKey);
        return;
    }
    UiPopupServices::HidePopup(WindowType::SettingsPopup);
    if (const auto popups = UiPopupServices::PopupManager()) {
        popups->Show(WindowType::BloodOffer, WindowType::None, 0.0f);
    }
}

void SettingsPopup::OnPlayStoreSubscriptionButtonClicked() {
    const auto purchases = GameServicesHub::PurchasesService();
    // Without a purchases service the link stays empty, and an empty link is not opened.
    const std::string link = purchases ? purchases->GooglePlayStoreSubscriptionLink() : std::string();
    if (!link.empty()) {
        UiPopupServices::OpenLink(link);
    }
}

void SettingsPopup::OnPrivacyAndTermsButtonClicked() {
    // The consent window is asked for only when there is a network; offline the player gets the
    // no-internet popup, and the settings are not hidden in either case.
    if (engine::Device::InternetReachability() == engine::NetworkReachability::NotReachable) {
        if (const auto popups = UiPopupServices::PopupManager()) {
            popups->Show(WindowType::NoInternetPopup, WindowType::None, 0.0f);
        }
        return;
    }
    ConsentWindow::Current().ShowFromSettings([](bool) {});
}

void SettingsPopup::OnBackgroundButtonClicked() {
    // One interstitial per popup: a second tap while the first is answered asks nothing.
    if (backgroundPressed) {
        return;
    }
    backgroundPressed = true;
    const std::weak_ptr<bool> alive = aliveToken;
    // The lambda captures only the weak token and not this, since the answer may come after the
    // popup is gone. The result is ignored: shown, failed or skipped, the popup is hidden if its
    // token still holds. The pressed flag is cleared only by the next Create.
    interstitial(InterstitialPlacement, [alive](AdResult) {
        const auto token = alive.lock();
        if (token && *token) {
            UiPopupServices::HidePopup(WindowType::SettingsPopup);
        }
    });
}

// Pairs each listener with its button by item id, so both maps have to be intact until the loop
// ends. With nothing wired it does nothing, which lets Create call it the first time too.
void SettingsPopup::Unwire() {
    for (const auto& [id, listener] : listeners) {
        if (const auto found = buttonDict.find(id); found != buttonDict.end() && found->second) {
            found->second->OnClick().RemoveListener(listener);
        }
    }
    listeners.clear();
    buttonDict.clear();
    if (backgroundButton) {
        backgroundButton->OnClick().RemoveListener(backgroundListener);
    }
    backgroundButton = engine::Ref<engine::Button>();
}

void SettingsPopup::Drop() {
    // A second call returns here, so the base class is dropped only once.
    if (dropped()) {
        return;
    }
    if (aliveToken) {
        *aliveToken = false;
    }
    // Runs while the buttons still exist, before the base Drop. The listeners capture this, so one
    // left behind could call into a dropped popup.
    Unwire();
    actionDict.clear();
    // Clearing this also forgets the stored formats, so a creation after a drop reads them from
    // the texts again.
    switchableTextDict.clear();
    switchableImageDict.clear();
    EffectGuiBehaviour::Drop();
}

}  // namespace Ui::Popups::Settings
