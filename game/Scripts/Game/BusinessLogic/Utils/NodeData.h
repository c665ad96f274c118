#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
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
    // library's type error, as does a member that does not convert; a number outside T's range
    // (an integer kind, or float) does not convert either, and is never narrowed.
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
            RequireInRange<T>(*member);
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

    // The library converts numbers with a plain cast, which is undefined outside the target's
    // range (and on x86 silently gives INT_MIN); such a number is refused as a type error.
    template <class T>
    static void RequireInRange(const engine::Json& member) {
        if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
            if (!member.is_number() || InRange<T>(member)) {
                return;
            }
            throw engine::Json::type_error::create(302, "number is out of range for the type", &member);
        }
    }

    template <class T>
    static bool InRange(const engine::Json& member) {
        using Limits = std::numeric_limits<T>;
        if constexpr (std::is_floating_point_v<T>) {
            const double number = member.get<double>();
            return !std::isfinite(number) || std::fabs(number) <= static_cast<double>(Limits::max());
        } else if (member.is_number_unsigned()) {
            return member.get<std::uint64_t>() <= static_cast<std::uint64_t>(Limits::max());
        } else if (member.is_number_integer()) {
            const auto number = member.get<std::int64_t>();
            if constexpr (std::is_signed_v<T>) {
                return number >= static_cast<std::int64_t>(Limits::min()) &&
                       number <= static_cast<std::int64_t>(Limits::max());
            } else {
                return number >= 0 &&
                       static_cast<std::uint64_t>(number) <= static_cast<std::uint64_t>(Limits::max());
            }
        } else {
            // A fraction converts by truncation toward zero: in range when the truncated value is. The
            // bounds are exact powers of two, so the comparison against them is exact.
            const double number = std::trunc(member.get<double>());
            const double above = std::ldexp(1.0, Limits::digits);  // max + 1
            const double below = std::is_signed_v<T> ? -above : 0.0;
            return std::isfinite(number) && number >= below && number < above;
        }
    }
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
