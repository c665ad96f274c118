#pragma once

#include <memory>
#include <string>

#include "game/Scripts/Game/BusinessLogic/Base/ModelCollectionBase.h"
#include "game/Scripts/Game/BusinessLogic/Models/SimpleResource.h"
#include "game/Scripts/Game/BusinessLogic/Models/SimpleResourceCategories.h"

namespace Game::BusinessLogic::Models {

// The currencies ("Player"/"SimpleResources"), keyed by resource name ("Soft", "Hard"); loads every
// saved member at once, whatever its name, and makes a missing resource on request.
class SimpleResourceCollection final
    : public Base::ModelCollectionBase<SimpleResource, SimpleResourceCategories> {
public:
    explicit SimpleResourceCollection(
        const Utils::NodeData& node = Utils::NodeData(),
        std::shared_ptr<SimpleResourceCategories> holder = std::make_shared<SimpleResourceCategories>());

    using ModelCollectionBase::GetChild;
    // Never fails: the stored resource, or a new one from the saved node, stored and given back
    // (without a message; it reaches the file with the next save).
    bool GetChild(const std::string& childKey, std::shared_ptr<SimpleResource>& resource);
    std::shared_ptr<SimpleResource> GetChild(const std::string& childKey);
    void Change(const std::string& childKey, float delta);
    void AddKoMultiplicator(const std::string& childKey, float value);
    std::shared_ptr<SimpleResource> GetNewModel(const Utils::NodeData& node) override;
};

}  // namespace Game::BusinessLogic::Models
