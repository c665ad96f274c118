/*
 * Shows one weapon category as a card with a title, a picture and a counter of unlocked weapons,
 * and reports presses with the category id. Setup stores the id and the action and must come
 * before Create, which reads the id for all three parts. The total and the picture come from the
 * weapon configurations, the unlocked count from the player's collections and the Free
 * configurations together. The button listener lives from Create to Drop, and Unwire removes it in
 * both places.
 */
#include "game/Scripts/Ui/Screens/Menu/Tabs/WeaponCategoryCard.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "engine/base/Log.h"
#include "game/Scripts/Game/BusinessLogic/Base/PlayerModels.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponsConfigsContainer.h"
#include "game/Scripts/Game/BusinessLogic/Models/RequirementType.h"
#include "game/Scripts/Game/BusinessLogic/Models/WeaponCollection.h"
#include "game/Scripts/Game/GameServices/ConfigServices/IConfigsService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"

namespace Ui::Screens::Menu::Tabs {

using Game::BusinessLogic::Models::RequirementType;
using Game::BusinessLogic::Models::WeaponCollection;
using Game::GameServices::GameServicesHub;

namespace {

// Gives null when the configuration service is absent, so callers test the result before using it.
std::shared_ptr<Game::BusinessLogic::Descriptions::WeaponDescriptions::WeaponsConfigsContainer> Weapons() {
    const auto configs = GameServicesHub::ConfigsService();
    return configs ? configs->WeaponsConfigsContainer() : nullptr;
}

// Works on its own copy, so the stored category id keeps its case for lookups. The unsigned char
// parameter matters because std::toupper is undefined for negative char values.
std::string UpperCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

}  // namespace

WeaponCategoryCard::WeaponCategoryCard(engine::GameObject* templateObject, engine::RectTransform* parent,
                                       UiManager::WindowType type)
    : AnimatedCard(templateObject, parent, type) {}

void WeaponCategoryCard::Setup(std::string categoryId_, ClickAction actionClick_) {
    _categoryId = std::move(categoryId_);
    actionClick = std::move(actionClick_);
}

void WeaponCategoryCard::Create() {
    AnimatedCard::Create();
    // Removes the listener of an earlier Create first; otherwise one press could run the action
    // twice.
    Unwire();
    // Each pointer starts as null and is tested before use, so a template lacking one of these
    // elements still gives a working card with that part left out.
    engine::Button* button = nullptr;
    TryGetElementComponent(CardButtonKey, button);
    cardButton = engine::Ref<engine::Button>(button);
    if (button != nullptr) {
        cardListener = button->OnClick().AddListener([this] { OnCardClicked(); });
    }
    engine::Text* title = nullptr;
    TryGetElementComponent(TitleTextKey, title);
    titleText = engine::Ref<engine::Text>(title);
    engine::Image* picture = nullptr;
    TryGetElementComponent(DescriptionImageKey, picture);
    descriptionImage = engine::Ref<engine::Image>(picture);
    engine::Text* counter = nullptr;
    TryGetElementComponent(CounterTextKey, counter);
    counterText = engine::Ref<engine::Text>(counter);

    if (title != nullptr) {
        title->SetText(UpperCase(_categoryId));
    }
    const auto container = Weapons();
    const auto configs =
        container
            ? container->GetConfigsByCategory(_categoryId)
            : std::vector<
                  std::shared_ptr<Game::BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig>>();
    // With two weapons bought, one Free weapon and eight configurations the text is "3/8".
    if (counter != nullptr) {
        counter->SetText(std::to_string(GetCountBoughtWeapons()) + "/" + std::to_string(configs.size()));
    }
    // The emptiness test has to come first, since front() on an empty vector is undefined.
    if (picture != nullptr && !configs.empty() && configs.front() && configs.front()->UiConfig()) {
        picture->SetSprite(configs.front()->UiConfig()->CategoryContentSprite().Get());
    }
}

int WeaponCategoryCard::GetCountBoughtWeapons() const {
    int count = 0;
    for (const auto& type : WeaponCollection::weaponTypes()) {
        // The try sits inside the loop, so a collection that throws loses only its own weapons and
        // the remaining types are still counted.
        try {
            if (const auto collection =
                    Game::BusinessLogic::Base::PlayerModels::Get<WeaponCollection>(type)) {
                count += static_cast<int>(collection->GetBoughtWeaponsByCategory(_categoryId).size());
            }
        } catch (const std::exception& error) {
            engine::Log::Warning("[WeaponCategoryCard] no collection " + type + ": " + error.what());
        }
    }
    if (const auto container = Weapons()) {
        for (const auto& config : container->GetConfigsByCategory(_categoryId)) {
            // Free weapons are counted from their configuration, whatever the collections hold;
            // entries without a configuration or requirement are passed over.
            if (config && config->GettingRequirementConfig() &&
                config->GettingRequirementConfig()->Type() == RequirementType::Free) {
                ++count;
            }
        }
    }
    return count;
}

// The sound plays even when no action was set.
void WeaponCategoryCard::OnCardClicked() {
    PlayUiSound(ButtonClickSound);
    if (actionClick) {
        actionClick(_categoryId);
    }
}

void WeaponCategoryCard::Unwire() {
    // The reference is empty before the first wiring and after an earlier Unwire, so repeated
    // calls do nothing more.
    if (engine::Button* button = cardButton.Get()) {
        button->OnClick().RemoveListener(cardListener);
    }
    cardButton = engine::Ref<engine::Button>();
}

void WeaponCategoryCard::Drop() {
    // Done before the base Drop, while the button can still be reached; the listener holds a raw
    // this.
    Unwire();
    AnimatedCard::Drop();
}

}  // namespace Ui::Screens::Menu::Tabs
