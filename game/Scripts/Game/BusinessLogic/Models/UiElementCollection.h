#pragma once

#include <string>

#include "game/Scripts/Game/BusinessLogic/Base/ModelCollectionBase.h"
#include "game/Scripts/Game/BusinessLogic/Models/UIElementModel.h"
#include "game/Scripts/Game/BusinessLogic/Models/UiElementCategories.h"

namespace Game::BusinessLogic::Models {

// The interface elements the player opened ("Player"/"UiElements"), keyed by the element's full type
// name ("Ui.Screens.Menu.Tabs.BankSoftCurrencyTab"). Loads what the file holds at once, then makes
// each bank tab's element that the file lacks, unopened and without a message, so that a new
// player's bank pins show until the tab is first opened (the pin reads the element).
class UiElementCollection final : public Base::ModelCollectionBase<UIElementModel, UiElementCategories> {
public:
    static constexpr const char* BankSoftCurrencyTab = "Ui.Screens.Menu.Tabs.BankSoftCurrencyTab";
    static constexpr const char* BankHardCurrencyTab = "Ui.Screens.Menu.Tabs.BankHardCurrencyTab";

    explicit UiElementCollection(
        const Utils::NodeData& node = Utils::NodeData(),
        std::shared_ptr<UiElementCategories> holder = std::make_shared<UiElementCategories>());

    // Makes the element's child from the saved node when missing, then opens it (one message).
    void OpenElement(const std::string& elementTypeName);
    std::shared_ptr<UIElementModel> GetNewModel(const Utils::NodeData& node) override;
};

}  // namespace Game::BusinessLogic::Models
