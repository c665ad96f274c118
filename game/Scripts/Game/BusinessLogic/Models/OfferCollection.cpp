/*
 * Builds the player's offer cells from the offer configurations and the saved data. For each
 * configured type, Initialize takes the saved child node of that name and makes the matching cell
 * class from it. The cells exist only after Initialize has run with a configuration present.
 */
#include "game/Scripts/Game/BusinessLogic/Models/OfferCollection.h"

#include "engine/base/Log.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/OffersConfigsContainer.h"
#include "game/Scripts/Game/BusinessLogic/Models/DailyRewardOfferModel.h"
#include "game/Scripts/Game/BusinessLogic/Models/OfferTypeNames.h"
#include "game/Scripts/Game/GameServices/ConfigServices/IConfigsService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"

namespace Game::BusinessLogic::Models {

OfferCollection::OfferCollection(const Utils::NodeData& node, std::shared_ptr<OfferCategories> holder)
    : ModelCollectionBase(node, std::move(holder)) {}

void OfferCollection::Initialize() {
    // Set before the configuration is looked up, so IsInitialized is true even when no cells could
    // be made.
    initialized = true;
    const auto configs = GameServices::GameServicesHub::ConfigsService();
    const auto container = configs ? configs->OffersConfigsContainer() : nullptr;
    if (!container) {
        engine::Log::Error("[PlayerContext] Offers: there is no offer configuration; no offer cells");
        return;
    }
    // Stays in place for the whole loop, because the cells read their saved values in their
    // constructors.
    const Base::ModelReads::Scope scope(nodePath);
    for (const auto& [type, config] : container->OfferConfigs().Dictionary()) {
        const std::string name = OfferTypeNames::Name(type);
        const Utils::NodeData node = nodeData.GetChildData(name);
        if (type == OfferType::DailyRewardOffer) {
            // Only this type carries the reward-day counter. Each cell gets its own message
            // holder, so its message object is not shared with other cells.
            AddChild(std::make_shared<DailyRewardOfferModel>(node, std::make_shared<OfferCategories>()));
        } else {
            AddChild(std::make_shared<OfferModel>(node, std::make_shared<OfferCategories>()));
        }
    }
}

std::shared_ptr<OfferModel> OfferCollection::GetNewModel(const Utils::NodeData& node) {
    return std::make_shared<OfferModel>(node, std::make_shared<OfferCategories>());
}

std::shared_ptr<OfferModel> OfferCollection::TryGetChild(const std::string& childKey) const {
    std::shared_ptr<OfferModel> cell;
    ModelCollectionBase::TryGetChild(childKey, cell);
    return cell;
}

}  // namespace Game::BusinessLogic::Models
