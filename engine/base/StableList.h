#pragma once

#include <cstddef>
#include <cstdint>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/base/Assert.h"

namespace engine {

// Where a member of a StableList sits in it, kept by the member (a field, or a ListMembership):
// its back-index, and the stamp of the walk that last called it before it was removed. One slot
// belongs to at most one list at a time.
struct StableListSlot {
    std::int32_t index = -1;  // -1: not listed
    std::uint32_t pass = 0;   // 0: no walk
    bool IsListed() const noexcept { return index >= 0; }
};

// An ordered registry of pointers that callbacks may change while it is walked (behaviours in the
// world's dispatch lists, physics bodies, canvases, raycasters, event systems, bone followers,
// ...). Each member keeps a StableListSlot, so Add, Remove and Contains are O(1) (removal amortised)
// and a walk allocates nothing. Optional payloads are kept in parallel arrays, one per type (the
// per-member data a hot loop reads without touching the member). Main thread only.
//
// Invariants:
// 1. Order is the order of adding; a slot is listed at most once (adding a listed one does
//    nothing, so a re-enabled item goes to the end only after it was removed).
// 2. Every listed slot's index points at its entry; an entry of a removed item is a tombstone
//    (item and slot nullptr, payloads stale), so no index moves under a walk. Tombstones go when
//    the last (outermost) walk ends; outside walks, those at the end go at once and the rest once
//    they outnumber the live items; and on Compact().
// 3. A walk calls each item listed when it began, unless it was removed before the walk reached
//    it, and then the items added during the walk (they are called in the same pass). Each item is
//    called at most once per walk, even when removed and added again during it, unless it was
//    removed before its first call: an item removed at or behind the walk's position is stamped
//    with the walk's pass, and an item past the walk's starting end is skipped when it bears the
//    stamp. So the usual walk checks nothing but tombstones.
// 4. Walks may nest (a callback that walks the same list): the inner walk sees the same items and
//    tombstones, and the outer one goes on where it was; nothing is compacted until the outer one
//    ends. (Stamps are the innermost walk's: an item removed and added again inside a nested walk
//    may be called once more by the outer one.)
// 5. Removing an unlisted slot does nothing; Size() counts live items only. A list's end unlists
//    whatever is still listed (slots back to -1); a copy of a list starts empty, so a component
//    holding one copies without its members.
template <class T, class... Payload>
class StableList {
public:
    StableList() = default;
    StableList(const StableList&) noexcept {}
    StableList& operator=(const StableList&) noexcept { return *this; }
    ~StableList() { Clear(); }

    // Lists `item` at the end with `slot` as its back-index (and its payloads), unless listed.
    void Add(T& item, StableListSlot& slot, Payload... payload) {
        if (Contains(slot)) {
            return;
        }
        if (_walks == 0) {
            slot.pass = 0;
        }
        slot.index = static_cast<std::int32_t>(_items.size());
        _items.push_back(&item);
        _slots.push_back(&slot);
        std::apply([&](auto&... arrays) { (arrays.push_back(std::move(payload)), ...); }, _payloads);
    }

    // True when the slot was listed here.
    bool Remove(StableListSlot& slot) {
        if (!Contains(slot)) {
            return false;
        }
        const auto index = static_cast<std::size_t>(slot.index);
        if (_walks > 0) {
            // Called in this walk already, or still to come (then a stale stamp must not match).
            slot.pass = index <= _cursor ? _pass : 0;
        }
        _items[index] = nullptr;
        _slots[index] = nullptr;
        slot.index = -1;
        ++_holes;
        if (_walks == 0) {
            // Tombstones at the end go at once (the last one added is often the first removed).
            while (!_items.empty() && _items.back() == nullptr) {
                _items.pop_back();
                _slots.pop_back();
                std::apply([](auto&... arrays) { (arrays.pop_back(), ...); }, _payloads);
                --_holes;
            }
            if (_holes * 2 > _items.size()) {
                Compact();
            }
        }
        return true;
    }

    bool Contains(const StableListSlot& slot) const noexcept {
        return slot.index >= 0 && static_cast<std::size_t>(slot.index) < _slots.size() &&
               _slots[static_cast<std::size_t>(slot.index)] == &slot;
    }

    std::size_t Size() const noexcept { return _items.size() - _holes; }
    bool Empty() const noexcept { return Size() == 0; }
    bool IsWalking() const noexcept { return _walks > 0; }

    // Calls f(T&) on every live item (invariant 3).
    template <class F>
    void ForEach(F&& f) {
        Walk walk(*this);
        const std::size_t limit = _items.size();
        const std::uint32_t pass = _pass;
        for (std::size_t i = 0; i < _items.size(); ++i) {
            // Set first, before the item is even looked at: written right before the call, the store
            // sat next to the callee's loads (a measurable cost in the dispatch of the world).
            _cursor = i;
            T* item = _items[i];
            if (item == nullptr || (i >= limit && _slots[i]->pass == pass)) {
                continue;
            }
            f(*item);
        }
    }

    // The live items now, in order (to keep past changes of the list).
    std::vector<T*> Items() const {
        std::vector<T*> out;
        out.reserve(Size());
        for (T* item : _items) {
            if (item != nullptr) {
                out.push_back(item);
            }
        }
        return out;
    }

    // The last live item, or nullptr.
    T* Last() const noexcept {
        for (std::size_t i = _items.size(); i > 0; --i) {
            if (_items[i - 1] != nullptr) {
                return _items[i - 1];
            }
        }
        return nullptr;
    }

    // Entries by index, tombstones included (nullptr), for loops that read payloads alongside.
    std::size_t Extent() const noexcept { return _items.size(); }
    T* At(std::size_t index) const noexcept { return _items[index]; }
    template <std::size_t I>
    auto& Payloads() noexcept {
        return std::get<I>(_payloads);
    }
    template <std::size_t I>
    const auto& Payloads() const noexcept {
        return std::get<I>(_payloads);
    }
    // The payload of a listed slot.
    template <std::size_t I>
    auto& PayloadOf(const StableListSlot& slot) noexcept {
        return std::get<I>(_payloads)[static_cast<std::size_t>(slot.index)];
    }

    // Inserts at `position` among the live items (past the end appends); compacts first, so it is
    // O(n) and refused during a walk.
    void Insert(std::size_t position, T& item, StableListSlot& slot, Payload... payload) {
        ENGINE_ASSERT(_walks == 0, "a stable list cannot insert during a walk");
        if (Contains(slot)) {
            return;
        }
        Compact();
        if (position >= _items.size()) {
            Add(item, slot, std::move(payload)...);
            return;
        }
        const auto at = static_cast<std::ptrdiff_t>(position);
        _items.insert(_items.begin() + at, &item);
        _slots.insert(_slots.begin() + at, &slot);
        std::apply([&](auto&... arrays) { (arrays.insert(arrays.begin() + at, std::move(payload)), ...); },
                   _payloads);
        slot.pass = 0;
        for (std::size_t i = position; i < _slots.size(); ++i) {
            _slots[i]->index = static_cast<std::int32_t>(i);
        }
    }

    // Drops the tombstones now (nothing during a walk): afterwards Extent() == Size().
    void Compact() {
        if (_walks > 0 || _holes == 0) {
            return;
        }
        std::size_t kept = 0;
        for (std::size_t i = 0; i < _items.size(); ++i) {
            if (_items[i] == nullptr) {
                continue;
            }
            if (kept != i) {
                _items[kept] = _items[i];
                _slots[kept] = _slots[i];
                _slots[kept]->index = static_cast<std::int32_t>(kept);
                std::apply([&](auto&... arrays) { ((arrays[kept] = std::move(arrays[i])), ...); }, _payloads);
            }
            ++kept;
        }
        _items.resize(kept);
        _slots.resize(kept);
        std::apply([&](auto&... arrays) { (arrays.resize(kept), ...); }, _payloads);
        _holes = 0;
    }

    // Unlists everything (not during a walk).
    void Clear() noexcept {
        ENGINE_ASSERT(_walks == 0, "a stable list cannot be cleared during a walk");
        for (StableListSlot* slot : _slots) {
            if (slot != nullptr) {
                slot->index = -1;
            }
        }
        _items.clear();
        _slots.clear();
        std::apply([](auto&... arrays) { (arrays.clear(), ...); }, _payloads);
        _holes = 0;
    }

    // Checks invariant 2 (ENGINE_ASSERT).
    void Validate() const {
        std::size_t holes = 0;
        for (std::size_t i = 0; i < _items.size(); ++i) {
            ENGINE_ASSERT((_items[i] == nullptr) == (_slots[i] == nullptr),
                          "a stable list entry has an item without a slot or a slot without an item");
            if (_slots[i] == nullptr) {
                ++holes;
                continue;
            }
            ENGINE_ASSERT(_slots[i]->index == static_cast<std::int32_t>(i),
                          "a listed item's back-index does not point at its entry");
        }
        ENGINE_ASSERT(holes == _holes, "a stable list's tombstone count is wrong");
        std::apply(
            [&](const auto&... arrays) {
                ENGINE_ASSERT(((arrays.size() == _items.size()) && ...), "a payload array is not parallel");
            },
            _payloads);
    }

private:
    // One walk: a new pass, the outer walk's pass and position kept and given back at its end
    // (also when a callback throws), the tombstones dropped when the outermost walk ends.
    struct Walk {
        StableList& list;
        std::uint32_t outerPass;
        std::size_t outerCursor;
        explicit Walk(StableList& owner) : list(owner), outerPass(owner._pass), outerCursor(owner._cursor) {
            if (++list._lastPass == 0) {
                list._lastPass = 1;  // 0 is the stamp of an item not called in any walk
            }
            list._pass = list._lastPass;
            list._cursor = 0;
            ++list._walks;
        }
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;
        ~Walk() {
            list._pass = outerPass;
            list._cursor = outerCursor;
            if (--list._walks == 0) {
                list.Compact();
            }
        }
    };

    std::vector<T*> _items;
    std::vector<StableListSlot*> _slots;
    std::tuple<std::vector<Payload>...> _payloads;
    std::size_t _holes = 0;
    int _walks = 0;
    std::uint32_t _pass = 0;      // the walk under way (the innermost)
    std::uint32_t _lastPass = 0;  // the last number given to a walk
    std::size_t _cursor = 0;      // the index the innermost walk called last
};

// Keeps a component listed in a StableList while it is enabled: Join from OnEnable, Leave from
// OnDisable; the destructor leaves too, so a component freed without OnDisable is never left
// listed. Copies start unlisted (a copied component joins at its own OnEnable). A list that ends
// first unlists it, and Leave then does nothing.
template <class T>
class ListMembership {
public:
    ListMembership() = default;
    ListMembership(const ListMembership&) noexcept {}
    ListMembership& operator=(const ListMembership&) noexcept { return *this; }
    ~ListMembership() { Leave(); }

    void Join(StableList<T>& list, T& self) {
        if (IsListedIn(list)) {
            return;
        }
        Leave();
        _list = &list;
        list.Add(self, _slot);
    }
    void Leave() {
        if (_list != nullptr && IsListed()) {
            _list->Remove(_slot);
        }
        _list = nullptr;
    }
    bool IsListed() const noexcept { return _slot.IsListed(); }
    bool IsListedIn(const StableList<T>& list) const noexcept { return IsListed() && _list == &list; }

private:
    StableList<T>* _list = nullptr;
    StableListSlot _slot;
};

}  // namespace engine
