/*
 * Runs the subscription sale window from wiring to closing. Create looks up the buttons, frames
 * and texts, fills the prices and selects plan 1. A tap on a plan changes subscriptionType, which
 * both the terms text and the subscribe handler turn into a store id through PurchaseIdOf. A
 * successful purchase and the close button end in the same HidePopup request. Hide removes the
 * listeners and marks aliveToken false, so a purchase answer arriving afterwards does nothing.
 */
#include "game/Scripts/Ui/Screens/Subscription/SubscriptionScreen.h"

#include <exception>

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/scene/Application.h"
#include "game/Scripts/Game/GameServices/ConfigServices/IConfigsService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Purchases/PurchasesService.h"
#include "game/Scripts/Ui/Popups/OfferPopups/OfferStore.h"
#include "game/Scripts/Ui/Popups/UiPopupServices.h"

namespace Ui::Screens::Subscription {

using Game::GameServices::GameServicesHub;
using UiManager::WindowType;

namespace {

constexpr const char* Tag = "[SubscriptionScreen] ";

}  // namespace

// The purchase goes through UiPopupServices unless SetPurchaseRequest replaces it before the
// subscribe button is tapped.
SubscriptionScreen::SubscriptionScreen(engine::GameObject* templateObject, engine::RectTransform* parent,
                                       WindowType type)
    : EffectGuiBehaviour(templateObject, parent, type), purchase(Popups::UiPopupServices::PurchaseItem) {}

void SubscriptionScreen::Create() {
    EffectGuiBehaviour::Create();
    // Each Create makes a new token. Callbacks from an earlier opening hold only a weak pointer to
    // the old one, so they cannot act on this opening.
    aliveToken = std::make_shared<bool>(true);
    // A config set beforehand is kept. If neither source gives one, the pointer stays null and
    // PurchaseIdOf answers with empty ids.
    if (!purchasesConfig) {
        const auto configs = GameServicesHub::ConfigsService();
        purchasesConfig = configs ? configs->PurchasesConfig() : nullptr;
    }
    // Must run before the lookups below overwrite the button refs and listener handles, or
    // listeners from an earlier Create could no longer be removed. On the first Create the refs
    // are empty and nothing happens.
    Unwire();
    const auto find = [this](const char* key) {
        engine::Button* button = nullptr;
        TryGetElementComponent(key, button);
        return engine::Ref<engine::Button>(button);
    };
    closeButton = find("_CloseButton");
    subscribeButton = find("_SubscribeButton");
    restorePurchasesButton = find("_RestorePurchaseButton");
    if (restorePurchasesButton) {
        restorePurchasesButton->GetGameObject().SetActive(engine::Application::Platform() !=
                                                          engine::RuntimePlatform::Android);
        // The click is wired on every platform; only the button's visibility depends on Android.
        restoreListener =
            restorePurchasesButton->OnClick().AddListener([this] { OnRestorePurchasesClicked(); });
    }
    if (closeButton) {
        closeListener = closeButton->OnClick().AddListener([this] { OnCloseButtonClicked(); });
    }
    if (subscribeButton) {
        subscribeListener = subscribeButton->OnClick().AddListener([this] { OnSubscribeButtonClicked(); });
    }
    // The index ties the element names to the plan: i = 2 looks up "_SubscriptionImage2" and
    // "_SubscriptionFrame2", and its handler captures i by value to report 2. A plan lacking
    // either element still gets the other.
    for (int i = 0; i < PlanCount; ++i) {
        const std::string index = std::to_string(i);
        buttonSubscriptionType[static_cast<std::size_t>(i)] = find(("_SubscriptionImage" + index).c_str());
        engine::GameObject* frame = nullptr;
        TryGetElement("_SubscriptionFrame" + index, frame);
        frameSubscriptionType[static_cast<std::size_t>(i)] = engine::Ref<engine::GameObject>(frame);
        if (const auto& button = buttonSubscriptionType[static_cast<std::size_t>(i)]) {
            planListeners[static_cast<std::size_t>(i)] =
                button->OnClick().AddListener([this, i] { OnFrameClicked(i); });
        }
        if (frame != nullptr) {
            frame->SetActive(i == 1);
        }
    }
    // Matches the frame switched on in the loop, and replaces a choice left over from an earlier
    // opening.
    subscriptionType = 1;
    // The argument is the plan index, not the position of the label: month is 2 and week is 1.
    FillPrice("_YearCostText", PurchaseIdOf(0));
    FillPrice("_MonthCostText", PurchaseIdOf(2));
    FillPrice("_WeekCostText", PurchaseIdOf(1));
    engine::Text* info = nullptr;
    TryGetElementComponent("_BuyInfo", info);
    buyInfoText = engine::Ref<engine::Text>(info);
    // Comes last because it needs both subscriptionType and buyInfoText.
    SetBuyInfo();
}

std::string SubscriptionScreen::PurchaseIdOf(int index) const {
    if (!purchasesConfig) {
        return {};
    }
    // These cases fix the meaning of the index used by the element names, the FillPrice calls and
    // subscriptionType; renumbering a plan means changing all of them.
    switch (index) {
        case 0:
            return purchasesConfig->YearlySubscriptionPurchaseId();
        case 1:
            return purchasesConfig->WeeklySubscriptionPurchaseId();
        case 2:
            return purchasesConfig->MonthlySubscriptionPurchaseId();
        default:
            return {};
    }
}

void SubscriptionScreen::FillPrice(const char* key, const std::string& purchaseId) {
    engine::Text* text = nullptr;
    if (!TryGetElementComponent(key, text) || text == nullptr) {
        return;
    }
    // The label's own text serves as the format pattern, so the wording around the price comes
    // from the layout.
    text->SetText(
        engine::Format(text->GetText(), Popups::OfferPopups::OfferStore::Current().GetPrice(purchaseId)));
}

void SubscriptionScreen::SetBuyInfo() {
    // A non-empty id also proves that purchasesConfig is set, which is why it is used below
    // without another check.
    const std::string id = PurchaseIdOf(subscriptionType);
    if (!buyInfoText || id.empty()) {
        return;
    }
    // The terms name the store's price: without the purchases service they stay as they are.
    if (!GameServicesHub::PurchasesService()) {
        return;
    }
    // A failed lookup leaves the old terms on screen and lets the tap or Create that led here
    // carry on.
    try {
        buyInfoText->SetText(purchasesConfig->GetBuyInfo(id));
    } catch (const std::exception& error) {
        engine::Log::Warning(std::string(Tag) + "no buy info for " + id + ": " + error.what());
    }
}

void SubscriptionScreen::OnFrameClicked(int index) {
    Popups::UiPopupServices::PlaySound(ButtonClickSound);
    for (int i = 0; i < PlanCount; ++i) {
        if (const auto& frame = frameSubscriptionType[static_cast<std::size_t>(i)]) {
            frame->SetActive(i == index);
        }
    }
    // Has to be stored before SetBuyInfo, which reads it. For index 2 only frame 2 stays lit and
    // the terms become those of the monthly id.
    subscriptionType = index;
    SetBuyInfo();
}

void SubscriptionScreen::OnSubscribeButtonClicked() {
    const std::string id = PurchaseIdOf(subscriptionType);
    if (id.empty()) {
        engine::Log::Warning(std::string(Tag) + "no store item for the plan");
        return;
    }
    // The answer may come after the screen is gone, and the callback holds a raw this. A weak
    // pointer lets it test for that without keeping the token alive itself.
    const std::weak_ptr<bool> alive = aliveToken;
    purchase(id, engine::Delegate<void(bool)>([this, alive](bool success) {
                 const auto token = alive.lock();
                 // The token is expired once the screen is destroyed or created again, and false
                 // once it is hidden. OnSuccess touches the screen, so it runs only after all
                 // three tests pass.
                 if (success && token && *token) {
                     OnSuccess();
                 }
             }),
             Placement);
}

void SubscriptionScreen::OnSuccess() {
    Popups::UiPopupServices::PlaySound(ButtonClickSound);
    OnCloseButtonClicked();
}

void SubscriptionScreen::OnCloseButtonClicked() {
    Popups::UiPopupServices::HidePopup(WindowType::Subscription);
}

void SubscriptionScreen::OnRestorePurchasesClicked() {
    if (const auto purchases = GameServicesHub::PurchasesService()) {
        purchases->RestorePurchases();
    }
}

void SubscriptionScreen::Hide(bool dropItem, bool outSide) {
    Unwire();
    // The object may outlive its hide, so expiry alone would not stop a late answer; the flag
    // does.
    if (aliveToken) {
        *aliveToken = false;
    }
    EffectGuiBehaviour::Hide(dropItem, outSide);
}

// Skips buttons that were not found. The refs are left set, as the screen may be created again.
void SubscriptionScreen::Unwire() {
    if (closeButton) {
        closeButton->OnClick().RemoveListener(closeListener);
    }
    if (subscribeButton) {
        subscribeButton->OnClick().RemoveListener(subscribeListener);
    }
    if (restorePurchasesButton) {
        restorePurchasesButton->OnClick().RemoveListener(restoreListener);
    }
    for (int i = 0; i < PlanCount; ++i) {
        if (const auto& button = buttonSubscriptionType[static_cast<std::size_t>(i)]) {
            button->OnClick().RemoveListener(planListeners[static_cast<std::size_t>(i)]);
        }
    }
}

}  // namespace Ui::Screens::Subscription
