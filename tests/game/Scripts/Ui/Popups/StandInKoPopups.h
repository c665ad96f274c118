/*
 * Provides two knock-out popups for tests, a plain one and one that can also carry a lucky ticket.
 * Create fills in the coins and wires the close button, and the ticket version then asks the offer
 * service whether a coupon follows. Closing goes through the popup manager in both, whether it
 * starts from the button or from the opened ticket, so the manager sees the same Hide call. Drop
 * undoes the wiring in reverse: the ticket first, then the close button, then the base popup.
 */
#pragma once

#include <cmath>
#include <memory>
#include <string>

#include "content/Builders/Common/UiKit.h"
#include "content/Builders/Popups/PopupsContent.h"
#include "engine/base/Log.h"
#include "engine/platform_ui/OverlayWidgets.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Game/BusinessLogic/Base/IContextService.h"
#include "game/Scripts/Game/BusinessLogic/Models/RouletteModel.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/GameServices/OfferServices/OfferService.h"
#include "game/Scripts/Game/GameServices/UiServices/IUiService.h"
#include "game/Scripts/Ui/Popups/TicketReward/KoTicketReward.h"
#include "game/Scripts/Ui/UiManager/EffectGuiBehaviour.h"

namespace PopupsTests {

// A knock-out popup of the tests' own, for the ticket's tests: "KO", the coins of the bout (the
// economics service's LastSoftCoinTotalReward, truncated) in "_Result" and "_CloseButton", which
// closes it through the popup manager. The game's own is Ui::Popups::Ko::KoPopup.
class StandInKoPopup : public Ui::UiManager::EffectGuiBehaviour {
public:
    // The keys are looked up by name in the template, so they must match the names BuildTemplate
    // gives its elements.
    static inline const std::string ResultKey = "_Result";
    static inline const std::string CloseButtonKey = "_CloseButton";

    StandInKoPopup(engine::GameObject* templateObject, engine::RectTransform* parent)
        : EffectGuiBehaviour(templateObject, parent, Ui::UiManager::WindowType::Ko) {}

    // Elements are looked up only after the base Create. A missing service or element is
    // tolerated: without the economics service the result reads "0", and without a button nothing
    // is wired.
    void Create() override {
        EffectGuiBehaviour::Create();
        const auto economics = Game::GameServices::GameServicesHub::EconomicsService();
        const float coins = economics ? economics->LastSoftCoinTotalReward() : 0.0f;
        engine::Text* result = nullptr;
        if (TryGetElementComponent<engine::Text>(ResultKey, result) && result != nullptr) {
            // Truncation drops the fraction towards zero, so 12.9 coins are shown as "12", not
            // "13".
            result->SetText(std::to_string(static_cast<long>(std::trunc(coins))));
        }
        engine::Button* button = nullptr;
        if (TryGetElementComponent<engine::Button>(CloseButtonKey, button) && button != nullptr) {
            // Clears the button wired by an earlier Create, so a repeated call does not leave two
            // listeners that would each ask for a Hide.
            Unwire();
            closeButton = button;
            // The listener captures nothing and finds the manager when clicked, so it holds no
            // pointer to this popup.
            button->OnClick().AddListener([] {
                if (const auto popups = Popups()) {
                    popups->Hide(Ui::UiManager::WindowType::Ko);
                }
            });
        }
    }
    void Hide(bool dropItem, bool outSide) override {
        EffectGuiBehaviour::Hide(dropItem, outSide);
        // The state is read after the base has handled the call. If the popup is still only
        // Constructed, the listener is kept; otherwise it comes off at once, so further taps
        // during the closing do not ask for another Hide.
        if (CurrentState() != Ui::UiManager::EffectGUIBehaviourState::Constructed) {
            Unwire();
        }
    }
    void Drop() override {
        // Needed here as well, because a popup can be dropped without having been hidden first.
        // After an earlier Hide this does nothing, as the reference is already empty.
        Unwire();
        EffectGuiBehaviour::Drop();
    }

protected:
    // Gives null when there is no UI service, so callers check the result before hiding anything.
    static std::shared_ptr<Ui::UiManager::IUiPopupManager> Popups() {
        const auto ui = Game::GameServices::GameServicesHub::UiService();
        return ui ? ui->PopupManager() : nullptr;
    }

private:
    void Unwire() {
        if (engine::Button* button = closeButton.Get()) {
            // Removes every listener on the button, including ones added from elsewhere, not just
            // the one wired in Create.
            button->OnClick().RemoveAllListeners();
        }
        closeButton = nullptr;
    }

    engine::Ref<engine::Button> closeButton;
};

// The tests' knock-out popup with the lucky ticket: when the offer service names the coupon as the
// KO's follow-up, the hidden "_TicketReward" becomes a KoTicketReward and shows; pressing it hides the
// close button for good, and once it has opened the popup closes through the popup manager.
class StandInTicketKoPopup final : public StandInKoPopup {
public:
    static inline const std::string TicketRewardKey = "_TicketReward";
    // The template: the panel of StandInKoPopup with the ticket block under it, hidden.
    static inline const char* TemplatePath = "Tests/KoPopupWithTicket";

    using StandInKoPopup::StandInKoPopup;

    // The title, result and close button sit inside the panel, while the ticket has a holder of
    // its own directly under the root. Changing the panel therefore does not affect the ticket.
    static void BuildTemplate(engine::GameObject& root) {
        Content::UiKit::StretchRoot(root);
        engine::Image* panel =
            engine::overlay::AddPanel(root.GetTransform(), "Panel", engine::Color(0.1f, 0.1f, 0.15f, 0.9f),
                                      {0.2f, 0.35f}, {0.8f, 0.65f});
        engine::overlay::AddLabel(panel->GetTransform(), "Title", "KO", 110, {0.05f, 0.6f}, {0.95f, 0.95f},
                                  engine::Color(1.0f, 0.85f, 0.2f, 1.0f));
        engine::overlay::AddLabel(panel->GetTransform(), "_Result", "0", 64, {0.05f, 0.35f}, {0.95f, 0.6f});
        engine::overlay::AddButton(panel->GetTransform(), "_CloseButton", "Close", 48,
                                   engine::Color(0.2f, 0.6f, 0.3f, 1.0f), {0.3f, 0.07f}, {0.7f, 0.27f});
        engine::GameObject* holder = Content::UiKit::Child(root, "TicketHolder");
        Content::UiKit::Place(*holder, {0.0f, -560.0f}, {600.0f, 700.0f});
        // The scale is set on the holder, so the ticket block keeps its own: 100 units inside it
        // are drawn as 70.
        holder->GetTransform().SetLocalScale({0.7f, 0.7f, 1.0f});
        // Only the block is switched off and the holder stays active, so activating the block
        // later is enough to show it.
        Content::PopupsContent::BuildTicketBlock(*holder)->SetActive(false);
    }

    void Create() override {
        StandInKoPopup::Create();
        const auto offers = Game::GameServices::GameServicesHub::OfferService();
        // Without an offer service, or with any other offer type, this stays a plain knock-out
        // popup and TicketReward() remains null.
        if (offers && offers->GetResultScreenOfferType(false, nullptr) ==
                          Game::BusinessLogic::Models::OfferType::CouponOffer) {
            ShowTicketReward();
        }
    }
    void Drop() override {
        // The ticket works on an element of this popup and its click action points back here, so
        // it has to go before the popup does.
        DropTicketReward();
        StandInKoPopup::Drop();
    }

    // The ticket while the KO offers one (nothing otherwise).
    const std::shared_ptr<Ui::Popups::KoTicketReward>& TicketReward() const { return ticketReward; }

private:
    void ShowTicketReward() {
        engine::GameObject* element = nullptr;
        // Returning here comes before the coupon time is set, so a template without the element
        // does not count as a coupon shown.
        if (!TryGetElement(TicketRewardKey, element) || element == nullptr) {
            engine::Log::Warning("[StandInTicketKoPopup] the template has no " + TicketRewardKey);
            return;
        }
        using Game::BusinessLogic::Base::IContextService;
        if (const auto context = Modules::General::Services::GetService<IContextService>()) {
            if (const auto roulette =
                    context->GetChild<Game::BusinessLogic::Models::RouletteModel>("Player", "Roulette")) {
                // Records that the result coupon has now been shown. A missing context or roulette
                // model only skips this step; the ticket still appears.
                roulette->SetLastShownResultCouponTime();
            }
        }
        // Lets go of a ticket left from an earlier Create, so two of them never work on the same
        // element.
        DropTicketReward();
        ticketReward = std::make_shared<Ui::Popups::KoTicketReward>(element);
        // Both actions run while the popup is open: the ticket goes with the popup's Drop.
        ticketReward->AddButtonOpenClickAction([this] {
            engine::GameObject* close = nullptr;
            // Looked up at click time; if the element is not there, the press simply hides
            // nothing.
            if (TryGetElement(CloseButtonKey, close) && close != nullptr) {
                close->SetActive(false);
            }
        });
        ticketReward->AddTicketGettingAction([] {
            if (const auto popups = Popups()) {
                popups->Hide(Ui::UiManager::WindowType::Ko);
            }
        });
        // Both actions are registered before the ticket is created, and the element is activated
        // last, so it comes on screen already set up.
        ticketReward->Create();
        element->SetActive(true);
    }
    void DropTicketReward() {
        if (ticketReward) {
            // The local copy keeps the ticket alive through its own Drop, while the member is
            // already empty. If that Drop led back here, the second call would find nothing to do.
            const auto ticket = ticketReward;
            ticketReward.reset();
            ticket->Drop();
        }
    }

    std::shared_ptr<Ui::Popups::KoTicketReward> ticketReward;
};

}  // namespace PopupsTests
