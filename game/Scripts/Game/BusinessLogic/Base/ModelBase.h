#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/base/Exceptions.h"
#include "engine/base/OrderedDictionary.h"
#include "game/Scripts/Game/BusinessLogic/Base/IModel.h"
#include "game/Scripts/Game/BusinessLogic/Base/ModelReads.h"
#include "game/Scripts/Game/BusinessLogic/Utils/NodeData.h"

namespace Game::BusinessLogic::Base {

// The base of single-node models: the node it was built from, its own message holder, and child
// models (none in the player tree). Concrete models read their values in their constructors (with
// ModelReads) and override Serialize and Write.
template <class TCategories>
class ModelBase : public IModel {
public:
    explicit ModelBase(const Utils::NodeData& node = Utils::NodeData(),
                       std::shared_ptr<TCategories> holder = std::make_shared<TCategories>())
        : modelKey(node.GetKey()),
          nodePath(ModelReads::PathOf(node.GetKey())),
          categories(std::move(holder)),
          nodeData(node) {}

    const std::string& Key() const override { return modelKey; }
    void SetKey(std::string value) override { modelKey = std::move(value); }
    engine::Json Serialize() override { return nullptr; }
    bool Write(Utils::PlayerJsonWriter&) override { return false; }
    virtual void Initialize() {}

    const std::shared_ptr<TCategories>& Categories() const { return categories; }
    const Utils::NodeData& GetNodeData() const { return nodeData; }

    // DuplicateKeyException when the key is taken.
    void AddChild(const std::shared_ptr<IModel>& child) { items.Add(child->Key(), child); }

protected:
    std::shared_ptr<IModel> FindChild(const std::string& childKey) const override {
        const auto* found = items.Find(childKey);
        return found ? *found : nullptr;
    }

    template <class T>
    T Read(const std::string& member) const {
        return ModelReads::Read<T>(nodeData, nodePath, member);
    }

    std::string modelKey;
    std::string nodePath;
    std::shared_ptr<TCategories> categories;
    Utils::NodeData nodeData;
    engine::OrderedDictionary<std::string, std::shared_ptr<IModel>> items;
};

}  // namespace Game::BusinessLogic::Base
