/*
 * Runs one showing of the weapon offer over a shared model. Create adds the free percent reward
 * and fills the bar; when the bar stops, OnSuccess picks the buttons from isPercentsRewarded and
 * the model's unlock state. A successful video sets that flag and either takes the weapon or fills
 * the bar again, which leads to OnSuccess a second time. Closing, losing and taking the weapon all
 * set closed and lead back to the knock-out popup, after the weapon reward popup if one opens.
 * Tween and video callbacks check aliveToken before they touch the popup.
 */
#include "game/Scripts/Ui/Popups/PercentWeapon/GetPercentWeaponPopup.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>

#include "engine/async/Tweens.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/math/Mathf.h"
#include "game/Scripts/Common/Sound/MixerController.h"
#include "game/Scripts/Common/Sound/SoundManager.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponsConfigsContainer.h"
#include "game/Scripts/Game/GameServices/AdvertisingServices/CustomAdvertisingManager.h"
#include "game/Scripts/Game/GameServices/ConfigServices/IConfigsService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/Weapons/WeaponSwitch/WeaponSwitcher.h"
#include "game/Scripts/Ui/Popups/Ko/KoPopup.h"
#include "game/Scripts/Ui/Popups/OfferPopups/OfferWeapons.h"
#include "game/Scripts/Ui/Popups/UiPopupServices.h"
#include "game/Scripts/Ui/Popups/WeaponRewardGettingPopup/WeaponRewardGettingPopup.h"

namespace Ui::Popups::PercentWeapon {

using Game::GameServices::GameServicesHub;
using UiManager::EffectGUIBehaviourState;
using UiManager::WindowType;

namespace {

constexpr const char* Tag = "[GetPercentWeaponPopup] ";

// Without an ad manager the callback is still answered, at once and with Error, so the requester
// handles it like a failed video.
void DefaultVideo(const std::string& placement,
                  std::function<void(GetPercentWeaponPopup::AdResult)> callback) {
    const auto ads = GameServicesHub::AdvertisingManager();
    if (!ads) {
        engine::Log::Warning(std::string(Tag) + "no ad manager: no video");
        callback(GetPercentWeaponPopup::AdResult::Error);
        return;
    }
    ads->ShowRewardedVideo(placement,
                           engine::Delegate<void(GetPercentWeaponPopup::AdResult)>(std::move(callback)));
}

// The lambda takes unsigned char because std::toupper is undefined for negative values other than
// EOF, and a plain char may be negative.
std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// The pointer starts as null so that a key with no match gives an empty Ref, which the callers
// test before use.
template <class T>
engine::Ref<T> Component(const UiManager::EffectGuiBehaviour& window, const char* key) {
    T* component = nullptr;
    window.TryGetElementComponent(key, component);
    return engine::Ref<T>(component);
}

void ShowButton(const engine::Ref<engine::Button>& button, bool active) {
    if (button) {
        button->GetGameObject().SetActive(active);
    }
}

}  // namespace

GetPercentWeaponPopup::GetPercentWeaponPopup(engine::GameObject* templateObject,
                                             engine::RectTransform* parent)
    : OfferPopup(templateObject, parent, WindowType::GetPercentWeaponOffer), video(DefaultVideo) {}

// Needs a current weapon in the model: without one it logs, clears the description and returns
// before a reward is added or a tween starts. The next and lose listeners are added before that
// check, so those buttons can still close the popup.
void GetPercentWeaponPopup::Create() {
    OfferPopup::Create();
    // Replacing the token also expires the previous one, so callbacks left from an earlier Create
    // can no longer lock theirs.
    aliveToken = std::make_shared<bool>(true);
    // A model given through SetModel is kept; the service is asked only when there is none.
    if (!percentWeaponModel) {
        const auto service = GameServicesHub::PercentWeaponsService();
        percentWeaponModel = service ? service->Model() : nullptr;
    }
    nextButton = Component<engine::Button>(*this, "_NextButton");
    loseButton = Component<engine::Button>(*this, "_LoseButton");
    applyButton = Component<engine::Button>(*this, ApplyButtonKey);
    closeButton = Component<engine::Button>(*this, CloseButtonKey);
    contentWeaponImage = Component<engine::Image>(*this, "_PercentWeaponImageMask");
    percentBarImage = Component<engine::Image>(*this, "_PercentBarImage");
    weaponInfoText = Component<engine::Text>(*this, "_DescriptionText");
    percentsText = Component<engine::Text>(*this, "_PercentsText");
    applyButtonText = Component<engine::Text>(*this, "_ApplyButtonText");
    if (nextButton) {
        nextListener = nextButton->OnClick().AddListener([this] { OnCloseButtonClicked(); });
    }
    if (loseButton) {
        loseListener = loseButton->OnClick().AddListener([this] { OnLoseButtonClicked(); });
    }
    if (!percentWeaponModel || !percentWeaponModel->HasCurrentWeapon()) {
        engine::Log::Error(std::string(Tag) + "no percent weapon to offer");
        if (weaponInfoText) {
            weaponInfoText->SetText("");
        }
        return;
    }
    const std::string id = *percentWeaponModel->CurrentWeaponId();
    if (weaponInfoText) {
        weaponInfoText->SetText(Upper(id));
    }
    if (applyButtonText) {
        // The cast drops the fraction, so a reward of 12.5 reads "+12%".
        applyButtonText->SetText(
            engine::Format("+{0}%", static_cast<int>(percentWeaponModel->CurrentWeaponPercentsReward())));
    }
    const auto configs = GameServicesHub::ConfigsService();
    const auto container = configs ? configs->WeaponsConfigsContainer() : nullptr;
    const auto config = container ? container->TryGetConfig(id) : nullptr;
    if (config && config->UiConfig()) {
        for (const auto& image : {contentWeaponImage, percentBarImage}) {
            if (image) {
                image->SetSprite(config->UiConfig()->ContentSprite().Get());
            }
        }
    }
    // The free reward of this showing.
    SetInteractable(false);
    // Read before AddPercentsReward changes the model, because the bar has to start from the old
    // value: at 40 with a reward of 20 it runs from 40 to 60.
    const float from = percentWeaponModel->CurrentWeaponPercents();
    percentWeaponModel->AddPercentsReward();
    RefreshBarSmooth(from, percentWeaponModel->CurrentWeaponPercents());
}

void GetPercentWeaponPopup::SetInteractable(bool value) {
    for (const auto& button : {applyButton, closeButton}) {
        if (button) {
            button->SetInteractable(value);
        }
    }
}

void GetPercentWeaponPopup::StopRefresh() {
    if (refreshTween) {
        // The local copy keeps the tween alive for Kill while the member is already null, so
        // IsRefreshing is false during the call.
        const auto running = refreshTween;
        refreshTween.reset();
        running->Kill(false);
    }
}

// Ends in OnSuccess either way: at once when the two values are about equal, otherwise when the
// tween completes. That call makes the buttons usable again after the caller has disabled them.
void GetPercentWeaponPopup::RefreshBarSmooth(float from, float to) {
    StopRefresh();
    if (engine::Mathf::Approximately(from, to)) {
        RefreshBar(to);
        OnSuccess();
        return;
    }
    if (const auto sound = GameServicesHub::SoundManager(); sound && sound->SfxMixerController() != nullptr) {
        sound->SfxMixerController()->PlayOneSound2D(ProgressSound, 1.0f, true);
    }
    const std::weak_ptr<bool> alive = aliveToken;
    refreshTween = engine::Tweens::Value(from, to, RefreshDuration, [this, alive](float value) {
                       if (const auto token = alive.lock(); token && *token) {
                           RefreshBar(value);
                       }
                   })->OnComplete([this, alive] {
        if (const auto token = alive.lock(); token && *token) {
            // Cleared before OnSuccess, so the popup no longer counts as refreshing while the
            // outcome is handled.
            refreshTween.reset();
            OnSuccess();
        }
    });
}

void GetPercentWeaponPopup::RefreshBar(float value) {
    if (percentsText) {
        percentsText->SetText(engine::Format("{0}%", static_cast<int>(value)));
    }
    if (percentBarImage) {
        percentBarImage->SetFillAmount(value / 100.0f);
    }
    if (contentWeaponImage) {
        contentWeaponImage->SetFillAmount(1.0f - value / 100.0f);
    }
}

void GetPercentWeaponPopup::Punch(const engine::Ref<engine::Button>& button) {
    if (button) {
        engine::Tweens::PunchScale(&button->GetGameObject().GetTransform(),
                                   {ChangeButtonScale, ChangeButtonScale, ChangeButtonScale},
                                   ChangeButtonDuration, 10, 1.0f);
    }
}

// Runs after each filling of the bar, so it has to tell the free reward from the video's. Unlocked
// and rewarded takes the weapon; unlocked alone offers it for a video and swaps close for lose;
// rewarded alone replaces apply and close with next. With neither, the buttons are only enabled
// again.
void GetPercentWeaponPopup::OnSuccess() {
    if (closed || !percentWeaponModel) {
        return;
    }
    SetInteractable(true);
    if (percentWeaponModel->IsCurrentWeaponUnlocked()) {
        if (isPercentsRewarded) {
            TakeWeaponAndClose();
            return;
        }
        if (applyButtonText) {
            applyButtonText->SetText(GetItMessage);
        }
        Punch(applyButton);
        ShowButton(closeButton, false);
        ShowButton(loseButton, true);
        return;
    }
    if (isPercentsRewarded) {
        OfferPopup::OnSuccess();
        ShowButton(applyButton, false);
        ShowButton(closeButton, false);
        ShowButton(nextButton, true);
        Punch(nextButton);
    }
}

void GetPercentWeaponPopup::OnApplyButtonClicked() {
    OfferPopup::OnApplyButtonClicked();
    const std::weak_ptr<bool> alive = aliveToken;
    // The answer may come after the popup was dropped, closed or left without a weapon, so all of
    // that is checked again here. A result other than Success changes nothing and the button can
    // be tried again.
    video(VideoPlacement, [this, alive](AdResult result) {
        const auto token = alive.lock();
        if (!token || !*token || closed || result != AdResult::Success || !percentWeaponModel ||
            !percentWeaponModel->HasCurrentWeapon()) {
            return;
        }
        // Set before the bar runs because OnSuccess reads it afterwards. With a reward of 20 and
        // unlocking at 100, a weapon at 60 goes to 80 on showing and to 100 by the video, and
        // OnSuccess takes it. One at 80 is already unlocked on showing, so its video takes it just
        // below with nothing added.
        isPercentsRewarded = true;
        if (percentWeaponModel->IsCurrentWeaponUnlocked()) {
            TakeWeaponAndClose();
            return;
        }
        const float from = percentWeaponModel->CurrentWeaponPercents();
        percentWeaponModel->AddPercentsReward();
        SetInteractable(false);
        RefreshBarSmooth(from, percentWeaponModel->CurrentWeaponPercents());
    });
}

void GetPercentWeaponPopup::TakeWeaponAndClose() {
    OfferPopup::OnSuccess();
    // Expects a current weapon, which the callers have checked. The id is copied because the model
    // moves on to the next weapon below, while the reward popup and its handler still need this
    // one.
    const std::string id = *percentWeaponModel->CurrentWeaponId();
    const auto weapon = OfferPopups::OfferWeapons::Holding(id);
    if (!weapon) {
        // Nothing to take: the offer closes as the close button would, so the bout goes on.
        engine::Log::Error(std::string(Tag) + "no collection holds \"" + id + "\": closed without a reward");
        // closed is still false at this point, so the close handler passes its own guard and
        // reopens the KO popup.
        OnCloseButtonClicked();
        return;
    }
    // From here on the close and lose handlers and OnSuccess return at once, so none of them can
    // reopen the KO popup while the reward is showing.
    closed = true;
    weapon->ForceTake();
    UiPopupServices::HidePopup(WindowType::GetPercentWeaponOffer);
    const auto manager = UiPopupServices::PopupManager();
    std::shared_ptr<WeaponRewardGettingPopup> reward;
    // The weapon is already taken, so a failure to open the reward popup is only logged; the model
    // still advances and the KO popup still comes back.
    try {
        reward = manager ? manager->Get<WeaponRewardGettingPopup>(WindowType::WeaponReward) : nullptr;
    } catch (const std::exception& error) {
        engine::Log::Error(std::string(Tag) + "the weapon reward did not open: " + error.what());
    }
    percentWeaponModel->FindNextPercentWeapon();
    if (!reward) {
        ReopenKo();
        return;
    }
    reward->Setup(id);
    const OfferType next = nextKoOfferType;
    // The reward's own event dies with it, so the handler is not removed; it acts once.
    auto done = std::make_shared<bool>(false);
    // The handler captures copies and not this, because it runs after this popup was hidden and
    // may be gone. The flag is shared, so a Hidden followed by a Destroyed activates the weapon
    // and reopens the KO popup just once.
    reward->StateChanged() +=
        engine::Delegate<void(EffectGUIBehaviourState)>([done, id, next](EffectGUIBehaviourState state) {
            if (*done ||
                (state != EffectGUIBehaviourState::Hidden && state != EffectGUIBehaviourState::Destroyed)) {
                return;
            }
            *done = true;
            if (const auto switcher = GameServicesHub::WeaponSwitcher()) {
                switcher->ActivateWeapon(id);
            }
            ReopenKoWith(next);
        });
    manager->ShowPopup(reward, WindowType::None, 0.0f);
}

// Also serves the next button, the lose button and the case of a weapon that can't be taken. The
// closed flag lets the KO popup be reopened only once, however many of these arrive.
void GetPercentWeaponPopup::OnCloseButtonClicked() {
    if (closed) {
        return;
    }
    closed = true;
    OfferPopup::OnCloseButtonClicked();
    for (const auto& button : {nextButton, closeButton}) {
        if (button) {
            button->SetInteractable(false);
        }
    }
    ReopenKo();
}

void GetPercentWeaponPopup::OnLoseButtonClicked() {
    if (closed) {
        return;
    }
    if (loseButton) {
        loseButton->SetInteractable(false);
    }
    // Closes first and changes the model afterwards. The closed check above stops a second tap
    // from also losing the weapon that FindNextPercentWeapon has just chosen.
    OnCloseButtonClicked();
    if (percentWeaponModel && percentWeaponModel->HasCurrentWeapon()) {
        percentWeaponModel->LoseCurrentWeapon();
        percentWeaponModel->FindNextPercentWeapon();
    }
}

void GetPercentWeaponPopup::ReopenKo() {
    ReopenKoWith(nextKoOfferType);
}

// Static, so that the reward popup's handler can call it without this object. An exception is
// logged and goes no further, so the caller can finish its own closing.
void GetPercentWeaponPopup::ReopenKoWith(OfferType offerType) {
    if (offerType == OfferType::None) {
        return;
    }
    const auto popups = UiPopupServices::PopupManager();
    if (!popups) {
        return;
    }
    try {
        if (const auto ko = popups->Get<Ko::KoPopup>(WindowType::Ko)) {
            ko->Initialize(offerType);
            popups->ShowPopup(ko, WindowType::None, 0.0f);
        }
    } catch (const std::exception& error) {
        engine::Log::Error(std::string(Tag) + "the KO popup did not reopen: " + error.what());
    }
}

// The token turns false before the tween is stopped, so a callback fired during the stop does
// nothing. The listeners capture this and are removed before the base class drops the elements.
void GetPercentWeaponPopup::Drop() {
    if (aliveToken) {
        *aliveToken = false;
    }
    StopRefresh();
    if (nextButton) {
        nextButton->OnClick().RemoveListener(nextListener);
    }
    if (loseButton) {
        loseButton->OnClick().RemoveListener(loseListener);
    }
    OfferPopup::Drop();
}

}  // namespace Ui::Popups::PercentWeapon
