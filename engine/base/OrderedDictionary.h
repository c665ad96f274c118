/*
 * Keeps each entry in a heap node. _slots lists the nodes in the order they were added, and _index
 * maps a reference to each node's key to its slot number. Lookups go through _index, while
 * enumeration walks _slots and skips the null holes that removal leaves. Insertions pass through
 * TryInsert; Remove nulls a slot, counts it in _holes and lets Compact close the gaps when there
 * are enough of them. _version rises whenever entries are added or removed, and iterators compare
 * it with the number they started from.
 */
#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/Exceptions.h"

namespace engine {

namespace detail {

// Text of a key for the standard key-not-found and duplicate-key messages; empty when the key type has
// no obvious text form (the message then leaves the key out).
template <class K>
std::string KeyText(const K& key) {
    // Tested first so that string-like keys give their own characters directly instead of reaching
    // the stream branch.
    if constexpr (std::is_convertible_v<const K&, std::string_view>) {
        return std::string(std::string_view(key));
    } else if constexpr (std::is_same_v<K, bool>) {
        // bool is an integral type too, so it must be caught before std::to_string would turn true
        // into "1".
        return key ? "True" : "False";
    } else if constexpr (std::is_integral_v<K>) {
        // Character types count as integral and print as their code: a char key 'A' gives "65".
        return std::to_string(key);
    } else if constexpr (std::is_enum_v<K>) {
        // The text is the enumerator's number, not its name.
        return std::to_string(static_cast<std::underlying_type_t<K>>(key));
    } else if constexpr (requires(std::ostream & os) { os << key; }) {
        std::ostringstream out;
        out << key;
        return out.str();
    } else {
        return {};
    }
}

}  // namespace detail

// A hash map that enumerates its entries in insertion order. Lookup, add and remove are O(1) (removal
// leaves a hole that is compacted once holes outnumber live entries); removing keeps the order of the
// others, and replacing a value keeps the entry's place. References to values stay valid until that
// entry is removed. Adding or removing while an enumeration is under way makes the enumeration raise
// InvalidOperationException on its next step, as the game's collections do.
template <class K, class V, class Hash = std::hash<K>, class Eq = std::equal_to<K>>
class OrderedDictionary {
public:
    using value_type = std::pair<const K, V>;

private:
    using Slots = std::vector<std::unique_ptr<value_type>>;

    template <bool Const>
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = OrderedDictionary::value_type;
        using difference_type = std::ptrdiff_t;
        using reference = std::conditional_t<Const, const value_type&, value_type&>;
        using pointer = std::conditional_t<Const, const value_type*, value_type*>;
        using Owner = std::conditional_t<Const, const OrderedDictionary, OrderedDictionary>;

        Iterator() = default;
        // Records the version at creation, then moves past leading holes, so the iterator rests on
        // a live entry or on the end.
        Iterator(Owner* owner, std::size_t index) : _owner(owner), _index(index), _version(owner->_version) {
            SkipHoles();
        }
        // Lets an iterator become a const_iterator, not the reverse. It copies the recorded
        // version instead of reading the dictionary's current one, so an outdated iterator stays
        // outdated.
        template <bool C = Const>
        requires C Iterator(const Iterator<false>& other)  // NOLINT(google-explicit-constructor)
            : _owner(other._owner), _index(other._index), _version(other._version) {}

        reference operator*() const { return *_owner->_slots[_index]; }
        pointer operator->() const { return _owner->_slots[_index].get(); }
        Iterator& operator++() {
            // Checked before the position moves, because after a removal Compact may have
            // renumbered the slots. Replacing the value of a present key leaves _version alone, so
            // Set on such a key is allowed inside a loop.
            if (_owner->_version != _version) {
                throw InvalidOperationException(
                    "Collection was modified; enumeration operation may not execute.");
            }
            ++_index;
            SkipHoles();
            return *this;
        }
        Iterator operator++(int) {
            Iterator copy = *this;
            ++*this;
            return copy;
        }
        // Compares positions only, so both iterators must come from the same dictionary.
        friend bool operator==(const Iterator& a, const Iterator& b) { return a._index == b._index; }

    private:
        friend class OrderedDictionary;
        friend class Iterator<true>;
        void SkipHoles() {
            // The bound is tested before the slot is read. Trailing holes lead to _slots.size(),
            // the same index MakeEnd uses, so a loop still ends properly when the last entries
            // were removed.
            while (_index < _owner->_slots.size() && !_owner->_slots[_index]) {
                ++_index;
            }
        }
        Owner* _owner = nullptr;
        std::size_t _index = 0;
        std::size_t _version = 0;
    };

    // Projection picks the part of an entry that the view yields. The view copies no entries: it
    // holds a pointer to the dictionary, so it must not outlive it and it shows later changes.
    template <class Projection, bool Const>
    class View {
    public:
        class ViewIterator {
        public:
            using iterator_category = std::forward_iterator_tag;
            using Base = Iterator<Const>;
            using value_type = std::remove_cvref_t<decltype(Projection()(*std::declval<Base>()))>;
            using difference_type = std::ptrdiff_t;
            using reference = decltype(Projection()(*std::declval<Base>()));
            using pointer = std::remove_reference_t<reference>*;

            ViewIterator() = default;
            explicit ViewIterator(Base it) : _it(it) {}
            reference operator*() const { return Projection()(*_it); }
            ViewIterator& operator++() {
                // The wrapped iterator does the version check, so walking Keys or Values raises on
                // modification too.
                ++_it;
                return *this;
            }
            ViewIterator operator++(int) {
                ViewIterator copy = *this;
                ++_it;
                return copy;
            }
            friend bool operator==(const ViewIterator& a, const ViewIterator& b) { return a._it == b._it; }

        private:
            Base _it;
        };

        explicit View(typename Iterator<Const>::Owner* owner) : _owner(owner) {}
        ViewIterator begin() const { return ViewIterator(_owner->template MakeBegin<Const>()); }
        ViewIterator end() const { return ViewIterator(_owner->template MakeEnd<Const>()); }
        std::size_t size() const { return _owner->Count(); }

    private:
        typename Iterator<Const>::Owner* _owner;
    };

    struct KeyOf {
        const K& operator()(const value_type& entry) const { return entry.first; }
    };
    struct ValueOf {
        V& operator()(value_type& entry) const { return entry.second; }
        const V& operator()(const value_type& entry) const { return entry.second; }
    };

public:
    using iterator = Iterator<false>;
    using const_iterator = Iterator<true>;

    OrderedDictionary() = default;
    // A key repeated in the list raises DuplicateKeyException through Add.
    OrderedDictionary(std::initializer_list<std::pair<K, V>> entries) {
        for (const auto& entry : entries) {
            Add(entry.first, entry.second);
        }
    }
    // Nodes are rebuilt, not shared, since _index must refer to keys in this object's own nodes.
    // The copy has the same order but no holes.
    OrderedDictionary(const OrderedDictionary& other) { CopyFrom(other); }
    OrderedDictionary& operator=(const OrderedDictionary& other) {
        // Without this test, assigning a dictionary to itself would clear the source before it was
        // copied.
        if (this != &other) {
            Clear();
            CopyFrom(other);
        }
        return *this;
    }
    // Moving hands over the heap nodes without relocating them, so the key references inside
    // _index and outside references to values stay valid.
    OrderedDictionary(OrderedDictionary&& other) noexcept = default;
    OrderedDictionary& operator=(OrderedDictionary&& other) noexcept = default;

    // _index holds live entries only, whereas _slots.size() also counts the holes.
    std::size_t Count() const { return _index.size(); }
    bool IsEmpty() const { return _index.empty(); }

    // Adds a new entry; a present key raises DuplicateKeyException naming the key.
    V& Add(const K& key, V value) {
        auto [it, inserted] = TryInsert(key, std::move(value));
        if (!inserted) {
            throw DuplicateKeyException::ForKey(detail::KeyText(key));
        }
        return it;
    }
    // Adds a new entry unless the key is present; returns whether it was added.
    bool TryAdd(const K& key, V value) { return TryInsert(key, std::move(value)).second; }
    // Adds or replaces; a replaced entry keeps its place in the order.
    V& Set(const K& key, V value) {
        if (V* existing = Find(key)) {
            *existing = std::move(value);
            return *existing;
        }
        return TryInsert(key, std::move(value)).first;
    }
    // The value under the key, inserting a default-constructed one at the end when absent.
    V& GetOrAdd(const K& key) requires std::default_initializable<V> {
        if (V* existing = Find(key)) {
            return *existing;
        }
        return TryInsert(key, V{}).first;
    }

    // The value under the key; an absent key raises KeyNotFoundException naming the key.
    V& At(const K& key) { return const_cast<V&>(std::as_const(*this).At(key)); }
    const V& At(const K& key) const {
        if (const V* value = Find(key)) {
            return *value;
        }
        throw KeyNotFoundException::ForKey(detail::KeyText(key));
    }
    // Reading indexer: like At, never inserts (use Set to write).
    V& operator[](const K& key) { return At(key); }
    const V& operator[](const K& key) const { return At(key); }

    V* Find(const K& key) {
        // std::cref wraps the caller's key, so a lookup makes no copy of it.
        auto it = _index.find(std::cref(key));
        return it == _index.end() ? nullptr : &_slots[it->second]->second;
    }
    // The cast only shares the lookup code; the non-const Find changes nothing.
    const V* Find(const K& key) const { return const_cast<OrderedDictionary*>(this)->Find(key); }
    // Copies the value out; when the key is absent, `value` keeps what it held.
    bool TryGetValue(const K& key, V& value) const {
        if (const V* found = Find(key)) {
            value = *found;
            return true;
        }
        return false;
    }
    bool ContainsKey(const K& key) const { return _index.find(std::cref(key)) != _index.end(); }
    // A linear scan in insertion order, unlike the hashed ContainsKey.
    bool ContainsValue(const V& value) const requires std::equality_comparable<V> {
        for (const auto& entry : *this) {
            if (entry.second == value) {
                return true;
            }
        }
        return false;
    }

    // Removes the key's entry; false when absent.
    bool Remove(const K& key) {
        auto it = _index.find(std::cref(key));
        if (it == _index.end()) {
            return false;
        }
        // Copied out first, because erasing the index entry invalidates `it`.
        const std::size_t slot = it->second;
        _index.erase(it);  // before the node (and the key the map refers to) goes away
        _slots[slot].reset();
        ++_holes;
        ++_version;
        // Compaction passes over all slots, so it waits until there are more than 8 holes and they
        // outnumber the live entries. Starting from 20 entries, the tenth removal leaves 10 holes
        // against 10 entries and does nothing; the eleventh leaves 11 against 9 and compacts.
        if (_holes > 8 && _holes > _index.size()) {
            Compact();
        }
        return true;
    }
    bool Remove(const K& key, V& value) {
        V* found = Find(key);
        if (found == nullptr) {
            return false;
        }
        // The value is moved to the caller while the node still exists; Remove then destroys the
        // node.
        value = std::move(*found);
        return Remove(key);
    }
    void Clear() {
        _index.clear();
        _slots.clear();
        _holes = 0;
        // Raised, not reset to 0, so iterators made before the clear still notice the change.
        ++_version;
    }
    // Growing _slots moves only the node pointers, so references to values survive and _version
    // can stay as it is.
    void Reserve(std::size_t count) {
        _index.reserve(count);
        _slots.reserve(count);
    }

    iterator begin() { return MakeBegin<false>(); }
    iterator end() { return MakeEnd<false>(); }
    const_iterator begin() const { return MakeBegin<true>(); }
    const_iterator end() const { return MakeEnd<true>(); }

    View<KeyOf, true> Keys() const { return View<KeyOf, true>(this); }
    View<ValueOf, false> Values() { return View<ValueOf, false>(this); }
    View<ValueOf, true> Values() const { return View<ValueOf, true>(this); }

private:
    // RefHash and RefEq unwrap the reference, so keys are matched by their contents and not by
    // their address.
    struct RefHash {
        std::size_t operator()(std::reference_wrapper<const K> key) const { return Hash()(key.get()); }
    };
    struct RefEq {
        bool operator()(std::reference_wrapper<const K> a, std::reference_wrapper<const K> b) const {
            return Eq()(a.get(), b.get());
        }
    };

    // One const body serves both kinds of iterator, and the cast restores the Owner type. The
    // mutable kind is requested only by the non-const begin and end and by the view from the
    // non-const Values.
    template <bool Const>
    Iterator<Const> MakeBegin() const {
        using Owner = typename Iterator<Const>::Owner;
        return Iterator<Const>(const_cast<Owner*>(this), 0);
    }
    template <bool Const>
    Iterator<Const> MakeEnd() const {
        using Owner = typename Iterator<Const>::Owner;
        return Iterator<Const>(const_cast<Owner*>(this), _slots.size());
    }

    std::pair<V&, bool> TryInsert(const K& key, V&& value) {
        if (V* existing = Find(key)) {
            // On this path `value` has not been moved from, and the entry already present is
            // returned unchanged.
            return {*existing, false};
        }
        auto node = std::make_unique<value_type>(key, std::move(value));
        // The reference is taken to the node's key, not to the `key` argument, which may be a
        // temporary of the caller. _slots.size() is the position the node takes on the next line.
        _index.emplace(std::cref(node->first), _slots.size());
        _slots.push_back(std::move(node));
        ++_version;
        return {_slots.back()->second, true};
    }

    // Slides live nodes down over the holes, keeping their order: with slots A, hole, C, the node
    // of C moves to slot 1 and its index entry changes from 2 to 1. Remove has raised _version
    // beforehand, so iterators holding old positions raise on their next step.
    void Compact() {
        std::size_t write = 0;
        for (std::size_t read = 0; read < _slots.size(); ++read) {
            if (_slots[read]) {
                if (read != write) {
                    _slots[write] = std::move(_slots[read]);
                    // Only the slot number is rewritten. The key reference still points at the
                    // same heap node, so nothing is rehashed.
                    _index.find(std::cref(_slots[write]->first))->second = write;
                }
                ++write;
            }
        }
        _slots.resize(write);
        _holes = 0;
    }

    void CopyFrom(const OrderedDictionary& other) {
        Reserve(other.Count());
        for (const auto& entry : other) {
            TryInsert(entry.first, V(entry.second));
        }
    }

    // The keys are references into nodes owned by _slots, so an index entry must not be used once
    // its node is gone.
    std::unordered_map<std::reference_wrapper<const K>, std::size_t, RefHash, RefEq> _index;
    Slots _slots;
    // Number of null pointers in _slots; _slots.size() equals _index.size() plus this.
    std::size_t _holes = 0;
    std::size_t _version = 0;
};

}  // namespace engine
