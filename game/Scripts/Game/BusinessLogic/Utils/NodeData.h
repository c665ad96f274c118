#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "engine/base/DateTime.h"
#include "engine/base/Json.h"
#include "engine/base/OrderedDictionary.h"
#include "game/Scripts/Game/BusinessLogic/Utils/DateTimeJson.h"

namespace Game::BusinessLogic::Utils {

// The read-only view through which the player models load themselves from the parsed player file: a
// node over one JSON value (or over the root dictionary the player context builds), with typed reads of
// its members, child nodes by key and a walk of its children in document order. A node refers into the
// tree it was made from, which must outlive it, and owns only its member index (built on first use).
// Main thread only.
class NodeData {
public:
    // The root content: the merged player files under the key "Root".
    using RootDictionary = engine::OrderedDictionary<std::string, engine::Json>;

    // An empty node.
    explicit NodeData(std::string key = {});
    NodeData(const engine::Json& data, std::string key);
    NodeData(const RootDictionary& data, std::string key);
    // A node refers into its tree, so it cannot be made over a temporary.
    NodeData(engine::Json&&, std::string) = delete;
    NodeData(RootDictionary&&, std::string) = delete;

    const std::string& GetKey() const { return key; }
    bool IsEmpty() const { return std::holds_alternative<std::monostate>(data); }

    // The member converted to T, or T's default when the node is empty or lacks the member (a null
    // member reads as the default too). A node over an array or a plain value raises the JSON
    // library's type error, as does a member that does not convert.
    template <class T>
    T GetValue(const std::string& childKey) const {
        T value{};
        TryGetValue(childKey, value);
        return value;
    }

    template <class T>
    bool TryGetValue(const std::string& childKey, T& value) const {
        value = T{};
        if (IsEmpty()) {
            return false;
        }
        const engine::Json* member = Member(childKey);
        if (member == nullptr) {
            return false;
        }
        if (!member->is_null()) {
            value = member->get<T>();
        }
        return true;
    }

    // Never empty-handed: the member's node, or an empty node carrying childKey.
    NodeData GetChildData(const std::string& childKey) const;

    // A walk of the children: for an array, ("0", first element), ("1", ...); otherwise the members
    // in document order. Lazy; every walk starts again from the beginning with fresh child nodes.
    class Collection;
    Collection GetCollection() const;

    // The member index, for tests of when it is built: nullptr until the first keyed read.
    const engine::OrderedDictionary<std::string, const engine::Json*>* BuiltLookup() const {
        return dictionary ? &*dictionary : nullptr;
    }

private:
    using Lookup = engine::OrderedDictionary<std::string, const engine::Json*>;
    using Content = std::variant<std::monostate, const engine::Json*, const RootDictionary*>;

    NodeData(Content content, std::string key_) : data(content), key(std::move(key_)) {}

    const Lookup& Dictionary() const;
    const engine::Json* Member(const std::string& childKey) const;

    Content data;
    std::string key;
    mutable std::optional<Lookup> dictionary;
};

class NodeData::Collection {
public:
    using value_type = std::pair<std::string, NodeData>;

    class iterator {
    public:
        using value_type = Collection::value_type;
        using difference_type = std::ptrdiff_t;

        iterator() = default;
        value_type operator*() const;
        iterator& operator++();
        void operator++(int) { ++*this; }
        bool operator==(const iterator& other) const {
            return _index == other._index && _member == other._member;
        }

    private:
        friend class Collection;

        const engine::Json* _array = nullptr;
        std::size_t _index = 0;
        Lookup::const_iterator _member{};
    };

    iterator begin() const;
    iterator end() const;

private:
    friend class NodeData;
    explicit Collection(const NodeData& node) : _node(node.data, node.key) {}

    // A copy, so that a walk over a temporary node's children stays valid.
    NodeData _node;
};

}  // namespace Game::BusinessLogic::Utils
