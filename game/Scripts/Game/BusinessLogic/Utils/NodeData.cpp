/*
 * Gives one way of reading a parsed JSON value and the root dictionary, by holding a pointer to
 * either or to nothing. Keyed reads go through an index of member pointers that is built once and
 * then kept, while a walk copies the node and steps either over array positions or over that
 * index. Child nodes point into the same tree, so descending copies no JSON. An absent member
 * gives an empty node, which lets a chain of lookups run on without checks.
 */
#include "game/Scripts/Game/BusinessLogic/Utils/NodeData.h"

namespace Game::BusinessLogic::Utils {

using engine::Json;

NodeData::NodeData(std::string key_) : key(std::move(key_)) {}

// A JSON null holds no members; it reads like an empty node.
NodeData::NodeData(const Json& data_, std::string key_)
    : data(data_.is_null() ? Content{} : Content{&data_}), key(std::move(key_)) {}

NodeData::NodeData(const RootDictionary& data_, std::string key_) : data(&data_), key(std::move(key_)) {}

const NodeData::Lookup& NodeData::Dictionary() const {
    if (dictionary) {
        return *dictionary;
    }
    // An empty node matches neither branch and gets an empty index, so lookups in it find nothing.
    Lookup lookup;
    if (const auto* json = std::get_if<const Json*>(&data)) {
        // Raises the JSON library's type error for an array or a plain value.
        const auto& object = (*json)->get_ref<const Json::object_t&>();
        lookup.Reserve(object.size());
        for (const auto& [name, value] : object) {
            lookup.Set(name, &value);
        }
    } else if (const auto* root = std::get_if<const RootDictionary*>(&data)) {
        lookup.Reserve((*root)->Count());
        for (const auto& [name, value] : **root) {
            lookup.Add(name, &value);
        }
    }
    dictionary = std::move(lookup);
    return *dictionary;
}

const Json* NodeData::Member(const std::string& childKey) const {
    // Find points at the stored pointer, hence the second dereference.
    const auto* found = Dictionary().Find(childKey);
    return found != nullptr ? *found : nullptr;
}

NodeData NodeData::GetChildData(const std::string& childKey) const {
    if (!IsEmpty()) {
        // A member that is JSON null is found here but still becomes an empty node, through the
        // constructor.
        if (const Json* member = Member(childKey)) {
            return NodeData(*member, childKey);
        }
    }
    return NodeData(childKey);
}

NodeData::Collection NodeData::GetCollection() const {
    return Collection(*this);
}

NodeData::Collection::iterator NodeData::Collection::begin() const {
    iterator it;
    // For an empty node begin and end are both default iterators, which compare equal, so the walk
    // has no steps.
    if (_node.IsEmpty()) {
        return it;
    }
    // Arrays are taken out first because Dictionary() raises a type error for them.
    if (const auto* json = std::get_if<const Json*>(&_node.data); json != nullptr && (*json)->is_array()) {
        it._array = *json;
        return it;
    }
    it._member = _node.Dictionary().begin();
    return it;
}

NodeData::Collection::iterator NodeData::Collection::end() const {
    iterator it;
    if (_node.IsEmpty()) {
        return it;
    }
    if (const auto* json = std::get_if<const Json*>(&_node.data); json != nullptr && (*json)->is_array()) {
        it._array = *json;
        it._index = (*json)->size();
        return it;
    }
    // This is the same cached index that begin() used, so both iterators belong to one container.
    // They point into the collection's own node and must not outlive the collection.
    it._member = _node.Dictionary().end();
    return it;
}

NodeData::Collection::iterator& NodeData::Collection::iterator::operator++() {
    if (_array != nullptr) {
        ++_index;
    } else {
        ++_member;
    }
    return *this;
}

NodeData::Collection::value_type NodeData::Collection::iterator::operator*() const {
    if (_array != nullptr) {
        // The position serves as the key: the second element is named "1".
        std::string name = std::to_string(_index);
        return {name, NodeData((*_array)[_index], name)};
    }
    const auto& [name, value] = *_member;
    return {name, NodeData(*value, name)};
}

}  // namespace Game::BusinessLogic::Utils
