/*
 * Holds a single saved flag that Open raises with a message and the IsOpened setter changes
 * without one.
 */
#pragma once

#include "game/Scripts/Game/BusinessLogic/Base/ModelBase.h"
#include "game/Scripts/Game/BusinessLogic/Models/UiElementCategories.h"

namespace Game::BusinessLogic::Models {

// One interface element of "Player"/"UiElements": whether it was opened.
class UIElementModel final : public Base::ModelBase<UiElementCategories> {
public:
    // The stored name is "IsOpened", without the "Notification" of the constant's name.
    static constexpr const char* IsOpenedNotificationKey = "IsOpened";

    explicit UIElementModel(
        const Utils::NodeData& node = Utils::NodeData(),
        std::shared_ptr<UiElementCategories> holder = std::make_shared<UiElementCategories>());

    bool IsOpened() const { return isOpened; }
    // Can also return the element to unopened, which Open cannot do.
    void IsOpened(bool value) { isOpened = value; }

    void Open();
    engine::Json Serialize() override;
    bool Write(Utils::PlayerJsonWriter& writer) override;

private:
    bool isOpened = false;
};

}  // namespace Game::BusinessLogic::Models
