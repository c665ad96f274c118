/*
 * Holds two independent flags, read from the node at construction and saved by Serialize and
 * Write. The value-taking overloads change a flag silently, while Buy and Activate also publish
 * the blood message.
 */
#pragma once

#include "game/Scripts/Game/BusinessLogic/Base/ModelBase.h"
#include "game/Scripts/Game/BusinessLogic/Models/BloodCategories.h"

namespace Game::BusinessLogic::Models {

// The blood option ("Player"/"Blood"): bought, and switched on.
class BloodModel final : public Base::ModelBase<BloodCategories> {
public:
    // Used for reading and for saving alike: after a rename, values saved under the old key are no
    // longer found.
    static constexpr const char* BloodBoughtKey = "Bought";
    static constexpr const char* BloodIsActiveKey = "IsActive";

    explicit BloodModel(const Utils::NodeData& node = Utils::NodeData(),
                        std::shared_ptr<BloodCategories> holder = std::make_shared<BloodCategories>());

    bool IsBought() const { return isBought; }
    void IsBought(bool value) { isBought = value; }
    bool IsActive() const { return isActive; }
    void IsActive(bool value) { isActive = value; }

    void Buy();
    void Activate(bool value);
    engine::Json Serialize() override;
    bool Write(Utils::PlayerJsonWriter& writer) override;

private:
    bool isBought = false;
    bool isActive = false;
};

}  // namespace Game::BusinessLogic::Models
