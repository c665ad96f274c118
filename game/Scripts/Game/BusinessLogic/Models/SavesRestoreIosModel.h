/*
 * Declares a model around a single saved flag, which has a silent setter and a method that raises
 * it and sends a message.
 */
#pragma once

#include "game/Scripts/Game/BusinessLogic/Base/ModelBase.h"
#include "game/Scripts/Game/BusinessLogic/Models/SavesRestoreIosCategories.h"

namespace Game::BusinessLogic::Models {

// Whether the saves of an older installation were restored ("Player"/"SavesRestoreIos").
class SavesRestoreIosModel final : public Base::ModelBase<SavesRestoreIosCategories> {
public:
    // The stored text reads "Restored" where the constant says "Restore". Saved data is matched by
    // the text, so it must stay as it is.
    static constexpr const char* SavesRestoreIosKey = "SavesRestoredIos";

    explicit SavesRestoreIosModel(
        const Utils::NodeData& node = Utils::NodeData(),
        std::shared_ptr<SavesRestoreIosCategories> holder = std::make_shared<SavesRestoreIosCategories>());

    bool IsSavesRestored() const { return isSavesRestored; }
    void IsSavesRestored(bool value) { isSavesRestored = value; }

    void SetSavesRestored();
    engine::Json Serialize() override;
    bool Write(Utils::PlayerJsonWriter& writer) override;

private:
    bool isSavesRestored = false;
};

}  // namespace Game::BusinessLogic::Models
