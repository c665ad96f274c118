#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <utility>

#include "engine/base/Exceptions.h"
#include "engine/base/OrderedDictionary.h"
#include "game/Scripts/Game/BusinessLogic/Base/IModel.h"
#include "game/Scripts/Game/BusinessLogic/Base/ModelReads.h"
#include "game/Scripts/Game/BusinessLogic/Utils/NodeData.h"

namespace Game::BusinessLogic::Base {

// The base of keyed collections of models (currencies, weapons, UI elements, offer cells): children
// in insertion order, a child stored under a taken key replaces the old one.
template <class TModel, class TCategories>
class ModelCollectionBase : public IModel {
public:
    using Items = engine::OrderedDictionary<std::string, std::shared_ptr<IModel>>;

    explicit ModelCollectionBase(const Utils::NodeData& node = Utils::NodeData(),
                                 std::shared_ptr<TCategories> holder = std::make_shared<TCategories>())
        : modelKey(node.GetKey()),
          nodePath(ModelReads::PathOf(node.GetKey())),
          categories(std::move(holder)),
          nodeData(node) {
        // A saved collection that is not an object (a number, a list) reads as an empty one.
        try {
            static_cast<void>(nodeData.GetChildData(std::string()));
        } catch (const std::exception& error) {
            ModelReads::Report(nodePath, error);
            nodeData = Utils::NodeData(modelKey);
        }
    }

    const std::string& Key() const override { return modelKey; }
    void SetKey(std::string value) override { modelKey = std::move(value); }

    // Every child's data under its key, in order, leaving out children that give nothing.
    engine::Json Serialize() override {
        engine::Json result = engine::Json::object();
        auto& members = result.get_ref<engine::Json::object_t&>();
        members.reserve(items.Count());
        for (const auto& [childKey, child] : items) {
            engine::Json data = child->Serialize();
            if (!data.is_null()) {
                // Keys are unique already: append without the ordered map's linear search.
                members.Container::emplace_back(childKey, std::move(data));
            }
        }
        return result;
    }
    bool Write(Utils::PlayerJsonWriter& writer) override {
        writer.BeginObject();
        for (const auto& [childKey, child] : items) {
            const auto mark = writer.Mark();
            writer.Key(childKey);
            if (!child->Write(writer)) {
                writer.Rewind(mark);
            }
        }
        writer.EndObject();
        return true;
    }

    virtual void Initialize() {}
    virtual std::shared_ptr<TModel> GetNewModel(const Utils::NodeData& node) = 0;

    const std::shared_ptr<TCategories>& Categories() const { return categories; }
    const Utils::NodeData& GetNodeData() const { return nodeData; }
    std::size_t Count() const { return items.Count(); }

    std::shared_ptr<TModel> operator[](const std::string& childKey) const {
        return this->template GetChild<TModel>(childKey);
    }

    // For each (key, node) of the collection's own node, in stored order: GetNewModel, AddChild.
    void InitializeChildren() {
        const ModelReads::Scope scope(nodePath);
        for (const auto& [childKey, child] : nodeData.GetCollection()) {
            if (auto model = GetNewModel(child)) {
                AddChild(model);
            }
        }
    }

    void AddChild(const std::shared_ptr<IModel>& child) { items.Set(child->Key(), child); }

    // (key, child as TModel) in insertion order; a child of another class raises InvalidCastException
    // when reached.
    class iterator {
    public:
        iterator(typename Items::const_iterator position)
            : at(position) {}  // NOLINT(google-explicit-constructor)
        std::pair<std::string, std::shared_ptr<TModel>> operator*() const {
            return {at->first, IModel::CastTo<TModel>(at->second)};
        }
        iterator& operator++() {
            ++at;
            return *this;
        }
        bool operator==(const iterator& other) const { return at == other.at; }

    private:
        typename Items::const_iterator at;
    };
    iterator begin() const { return iterator(items.begin()); }
    iterator end() const { return iterator(items.end()); }

protected:
    std::shared_ptr<IModel> FindChild(const std::string& childKey) const override {
        const auto* found = items.Find(childKey);
        return found ? *found : nullptr;
    }

    std::string modelKey;
    std::string nodePath;
    std::shared_ptr<TCategories> categories;
    Utils::NodeData nodeData;
    Items items;
};

}  // namespace Game::BusinessLogic::Base
