/*
 * Turns a requirement type into a weapon card: the type's number picks a name, the name with a
 * suffix picks the template, and a switch picks the class built on it. GetCard checks the range
 * before it looks for the template, so a bad type and a missing template give different messages.
 * The card is returned before its Create has run, which leaves the caller time to set the ids and
 * actions.
 */
#include "game/Scripts/Ui/Screens/Menu/Cards/WeaponCardMap.h"

#include <array>

#include "engine/base/Exceptions.h"
#include "game/Scripts/Ui/Components/TemplatesDataComponent.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/WeaponCardFragment.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/WeaponCardFree.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/WeaponCardHardCoin.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/WeaponCardInviteFriend.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/WeaponCardPremium.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/WeaponCardSingleRewardedVideo.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/WeaponCardSlots.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/WeaponCardSoftCoin.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/WeaponCardTryNow.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/WeaponCardWatchAd.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/WeaponDailyRewardCard.h"

namespace Ui::Screens::Menu::Cards {

using Game::BusinessLogic::Models::RequirementType;

namespace {

// Indexed by the numeric value of RequirementType, so the order here must follow the enum. Each
// name is also the first part of a template key: renaming or moving an entry makes GetCard ask for
// a different template. Index 0 gives "Soft" and so "SoftWeaponCard".
constexpr std::array<const char*, 12> TypeNames = {"Soft",
                                                   "Hard",
                                                   "AdWatched",
                                                   "FreeByInstagramSubscription",
                                                   "FreeByInviteFriend",
                                                   "Fragment",
                                                   "DailyReward",
                                                   "TryNow",
                                                   "Premium",
                                                   "Free",
                                                   "FreeByRewardedVideo",
                                                   "Slots"};

// A value outside the table comes back as its digits instead of reading past the array, so the
// error text can still name it: 12 gives "12".
std::string TypeName(RequirementType type) {
    const auto value = static_cast<int>(type);
    if (value >= 0 && value < static_cast<int>(TypeNames.size())) {
        return TypeNames[static_cast<std::size_t>(value)];
    }
    return std::to_string(value);
}

}  // namespace

std::string WeaponCardMap::TemplateKey(RequirementType type) {
    return TypeName(type) + WeaponCardTemplate;
}

std::shared_ptr<WeaponCardBase> WeaponCardMap::GetCard(
    RequirementType type, const Ui::Components::TemplatesDataComponent* templates,
    engine::RectTransform* parent, UiManager::WindowType windowType) {
    const auto value = static_cast<int>(type);
    // Slots is taken as the highest value. A type added after it is refused here until this bound,
    // the name table and the switch are all extended; with Slots at 11, a value of 12 throws
    // "Cannot find card by: 12".
    if (value < 0 || value > static_cast<int>(RequirementType::Slots)) {
        throw engine::ArgumentException("Cannot find card by: " + TypeName(type));
    }
    const std::string key = TemplateKey(type);
    // A null component is treated like a missing template, so both end in the exception that names
    // the key.
    engine::GameObject* original = templates != nullptr ? templates->GetTemplate(key) : nullptr;
    if (original == nullptr) {
        throw engine::ArgumentException("No card template: " + key);
    }
    // Stays null when no case matches, so each type that passes the range check needs a case below
    // or the caller receives a null card.
    std::shared_ptr<WeaponCardBase> card;
    bool withTemplates = false;
    switch (type) {
        case RequirementType::Soft:
            card = std::make_shared<WeaponCardSoftCoin>(original, parent, windowType);
            withTemplates = true;
            break;
        case RequirementType::Hard:
            card = std::make_shared<WeaponCardHardCoin>(original, parent, windowType);
            withTemplates = true;
            break;
        case RequirementType::AdWatched:
            card = std::make_shared<WeaponCardWatchAd>(original, parent, windowType);
            withTemplates = true;
            break;
        // These two types share a class but not a template, since each key is built from its own
        // type name.
        case RequirementType::FreeByInstagramSubscription:
        case RequirementType::FreeByRewardedVideo:
            card = std::make_shared<WeaponCardSingleRewardedVideo>(original, parent, windowType);
            break;
        case RequirementType::FreeByInviteFriend:
            card = std::make_shared<WeaponCardInviteFriend>(original, parent, windowType);
            break;
        case RequirementType::Fragment:
            card = std::make_shared<WeaponCardFragment>(original, parent, windowType);
            break;
        case RequirementType::DailyReward:
            card = std::make_shared<WeaponDailyRewardCard>(original, parent, windowType);
            break;
        case RequirementType::TryNow:
            card = std::make_shared<WeaponCardTryNow>(original, parent, windowType);
            withTemplates = true;
            break;
        case RequirementType::Premium:
            card = std::make_shared<WeaponCardPremium>(original, parent, windowType);
            break;
        case RequirementType::Free:
            card = std::make_shared<WeaponCardFree>(original, parent, windowType);
            break;
        case RequirementType::Slots:
            card = std::make_shared<WeaponCardSlots>(original, parent, windowType);
            break;
    }
    if (withTemplates) {
        // The card keeps a plain pointer and does not own the component, so the component must
        // live as long as the card uses it. The other kinds keep their null default.
        card->templatesDataComponent = templates;
    }
    return card;
}

}  // namespace Ui::Screens::Menu::Cards
