#pragma once

#include "game/Scripts/Game/BusinessLogic/Base/ModelBase.h"
#include "game/Scripts/Game/BusinessLogic/Models/SimpleResourceCategories.h"

namespace Game::BusinessLogic::Models {

// One currency of "Player"/"SimpleResources": a float amount and the knock-out multiplier.
class SimpleResource final : public Base::ModelBase<SimpleResourceCategories> {
public:
    static constexpr const char* AmountKey = "amount";
    static constexpr const char* KoMultiplicatorKey = "KoMultiplicator";

    explicit SimpleResource(
        const Utils::NodeData& node = Utils::NodeData(),
        std::shared_ptr<SimpleResourceCategories> holder = std::make_shared<SimpleResourceCategories>());

    float Amount() const { return amount; }
    void Amount(float value) { amount = value; }
    float KoMultiplicator() const { return koMultiplicator; }
    void KoMultiplicator(float value) { koMultiplicator = value; }

    // engine::Exception "The value cannot be less than 0" when the amount would go below 0.
    void Change(float delta);
    void SetKoMultiplicator(float value);
    engine::Json Serialize() override;
    bool Write(Utils::PlayerJsonWriter& writer) override;

private:
    float amount = 0.0f;
    float koMultiplicator = 0.0f;
};

}  // namespace Game::BusinessLogic::Models
