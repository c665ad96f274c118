#pragma once

#include <memory>
#include <string>

#include "game/Scripts/Game/BusinessLogic/Base/ModelCollectionBase.h"
#include "game/Scripts/Game/BusinessLogic/Models/OfferCategories.h"
#include "game/Scripts/Game/BusinessLogic/Models/OfferModel.h"

namespace Game::BusinessLogic::Models {

// The player's offer cells ("Player"/"Offers"), keyed by the name of their offer type: one per entry
// of the offer configurations, in their order, made by Initialize.
class OfferCollection : public Base::ModelCollectionBase<OfferModel, OfferCategories> {
public:
    explicit OfferCollection(const Utils::NodeData& node = Utils::NodeData(),
                             std::shared_ptr<OfferCategories> holder = std::make_shared<OfferCategories>());

    void Initialize() override;
    bool IsInitialized() const { return initialized; }
    std::shared_ptr<OfferModel> GetNewModel(const Utils::NodeData& node) override;

    using ModelCollectionBase::TryGetChild;
    // The cell under the key, or nullptr.
    virtual std::shared_ptr<OfferModel> TryGetChild(const std::string& childKey) const;

private:
    bool initialized = false;
};

}  // namespace Game::BusinessLogic::Models
