/*
 * Builds one day of the gift strip and carries out the part of a claim that the reward kinds
 * share. Setup has to run before Create, which reads the title, the day number and the two state
 * flags. SetAvailable then picks the claimed, available or waiting look. A press goes through
 * OnClaimButtonClicked to the virtual OnClaimClicked, where a derived kind runs this base version
 * before its own reward steps.
 */
#include "game/Scripts/Ui/Screens/Menu/Cards/DailyRewardOfferCard.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "game/Scripts/Basement/GEvent.h"
#include "game/Scripts/Common/Events/CommonEvents.h"
#include "game/Scripts/Game/BusinessLogic/Base/Entities.h"
#include "game/Scripts/Game/BusinessLogic/Base/IContextService.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/OfferDescriptions/DailyRewardOfferConfig.h"
#include "game/Scripts/Game/BusinessLogic/Models/DailyRewardOfferModel.h"
#include "game/Scripts/Game/BusinessLogic/Models/OfferCollection.h"
#include "game/Scripts/Game/BusinessLogic/Models/OfferTypeNames.h"
#include "game/Scripts/Ui/Popups/OfferPopups/OfferConfigLookup.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/CardServices.h"

namespace Ui::Screens::Menu::Cards {

using Game::BusinessLogic::Descriptions::OfferDescriptions::DailyRewardOfferConfig;
using Game::BusinessLogic::Models::OfferType;

namespace {

// Walks the tree depth first, adding an object's own component before those of its children. The
// root itself is included, and the pointers are borrowed from the scene.
template <class T>
void Collect(engine::Transform& transform, std::vector<T*>& out) {
    if (auto* component = transform.GetGameObject().GetComponent<T>()) {
        out.push_back(component);
    }
    for (std::size_t i = 0; i < transform.ChildCount(); ++i) {
        Collect(*transform.GetChild(i), out);
    }
}

// One material per claimed colour, shared by every claimed picture.
std::shared_ptr<engine::Material> ClaimedMaterialOf(const engine::Color& color) {
    // The cache holds just the latest colour. A call with a different colour builds a new material
    // in its place, and returning to the earlier colour builds one again.
    static std::shared_ptr<engine::Material> material;
    static engine::Color made;
    if (!material || !(made == color)) {
        material = engine::Material::Create();
        material->SetName("DailyGiftClaimed");
        material->SetColor("_Color", color);
        made = color;
    }
    return material;
}

}  // namespace

DailyRewardOfferCard::DailyRewardOfferCard(engine::GameObject* templateObject, engine::RectTransform* parent,
                                           UiManager::WindowType type)
    : AnimatedCard(templateObject, parent, type) {
    // The lookup may give null; ApplyClaimedLook checks for that and then leaves the pictures and
    // texts as they are.
    offerConfig =
        Ui::Popups::OfferPopups::OfferConfigLookup::Get<DailyRewardOfferConfig>(OfferType::DailyRewardOffer);
}

// Moves c towards 1 by the share g: c = 0.4 and g = 0.5 give 0.4 + 0.6 * 0.5 = 0.7. With g = 0 the
// channel stays at c.
float DailyRewardOfferCard::ClaimedChannel(float c, float g) {
    return std::clamp(c + (1.0f - c) * g, 0.0f, 1.0f);
}

engine::Color DailyRewardOfferCard::ClaimedTextColor(const engine::Color& claimed,
                                                     const engine::Color& text) {
    // White text gives g = 0.21 + 0.71 + 0.07 = 0.99, so a claimed channel of 0.5 becomes 0.995;
    // black text gives g = 0 and takes the claimed colour unchanged. The text's own alpha plays no
    // part, as the result's alpha comes from the claimed alpha and g.
    const float g = GrayColorMask.r * text.r + GrayColorMask.g * text.g + GrayColorMask.b * text.b;
    return {ClaimedChannel(claimed.r, g), ClaimedChannel(claimed.g, g), ClaimedChannel(claimed.b, g),
            ClaimedChannel(claimed.a, g)};
}

void DailyRewardOfferCard::Create() {
    AnimatedCard::Create();
    titleText = ElementComponent<engine::Text>(TitleTextKey);
    rewardDayText = ElementComponent<engine::Text>(RewardDayTextKey);
    claimButton = Listen(ClaimButtonKey, &DailyRewardOfferCard::OnClaimButtonClicked);
    // Records whether a listener is really attached, so that the claim and Drop between them
    // remove it once.
    claimWired = static_cast<bool>(claimButton);
    if (titleText && DailyRewardData) {
        titleText->SetText(DailyRewardData->title);
    }
    // Runs last because it uses the button and day text fetched above.
    SetAvailable(isAvailable, isClaimed);
}

void DailyRewardOfferCard::Drop() {
    if (dayDropped) {
        return;
    }
    dayDropped = true;
    // False when the button was not found or a claim has already removed the listener.
    if (claimWired) {
        Unlisten(claimButton, &DailyRewardOfferCard::OnClaimButtonClicked);
        claimWired = false;
    }
    AnimatedCard::Drop();
}

// Recolours the whole card below its scene object. Text colours are computed from the colour they
// have at that moment, so the outcome depends on starting from the template's colours.
void DailyRewardOfferCard::ApplyClaimedLook() const {
    engine::GameObject* root = sceneObject();
    if (root == nullptr || !offerConfig) {
        return;
    }
    const engine::Color claimed = offerConfig->ClaimedMaterial()._Color;
    std::vector<engine::Image*> images;
    Collect(root->GetTransform(), images);
    const auto material = ClaimedMaterialOf(claimed);
    for (engine::Image* image : images) {
        image->SetMaterial(material);
    }
    std::vector<engine::Text*> texts;
    Collect(root->GetTransform(), texts);
    for (engine::Text* text : texts) {
        text->SetColor(ClaimedTextColor(claimed, text->GetColor()));
    }
}

// Claimed takes precedence: that branch returns before available is looked at. Otherwise the claim
// button and the day text are opposites, so today's card shows the button and a waiting card
// shows, for index 3, "DAY 3".
void DailyRewardOfferCard::SetAvailable(bool available, bool claimed) {
    if (claimed) {
        ApplyClaimedLook();
        if (rewardDayText) {
            rewardDayText->GetGameObject().SetActive(true);
            rewardDayText->SetText(ClaimedText);
        }
        return;
    }
    if (claimButton) {
        claimButton->GetGameObject().SetActive(available);
    }
    if (rewardDayText) {
        rewardDayText->GetGameObject().SetActive(!available);
        rewardDayText->SetText(std::string(RewardDayText) + " " + std::to_string(index));
    }
    if (available) {
        if (engine::GameObject* root = sceneObject()) {
            // The scale is multiplied, not set: from 1.0 one call gives 1.1, and a second would
            // give 1.21.
            root->GetTransform().SetLocalScale(root->GetTransform().LocalScale() * AvailableScaleCoeff);
        }
    }
}

// The listener goes first, so another press cannot claim the same card again. If the context, the
// collection or the model is missing, the calendar step is skipped but the event is still raised.
void DailyRewardOfferCard::OnClaimClicked() {
    if (claimWired) {
        Unlisten(claimButton, &DailyRewardOfferCard::OnClaimButtonClicked);
        claimWired = false;
    }
    PlayUiSound("UI/button_click");
    if (const auto context = CardServices::Context()) {
        if (const auto cells = context->GetChild<Game::BusinessLogic::Models::OfferCollection>(
                Game::BusinessLogic::Base::Entities::Offers)) {
            if (const auto model =
                    std::dynamic_pointer_cast<Game::BusinessLogic::Models::DailyRewardOfferModel>(
                        cells->TryGetChild(Game::BusinessLogic::Models::OfferTypeNames::Name(
                            OfferType::DailyRewardOffer)))) {
                model->IncreaseRewardDayCount();
                model->ActivateCell(false);
            }
        }
    }
    // Comes after the model changes, so a handler that reads the model finds the advanced day
    // count and the cell already switched.
    Basement::GEvent::Call(Common::Events::CommonEvents::onDailyGiftTaken);
}

void DailyRewardOfferCard::ReportDelay(float delay) const {
    if (clickAction) {
        clickAction(delay);
    }
}

}  // namespace Ui::Screens::Menu::Cards
