#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

// An ordered registry of pointers that callbacks may change while it is walked (components that
// list themselves while enabled: canvases, raycasters, particle systems, ...). Main thread only.
//
// Invariants:
// 1. Order is the order of adding; a pointer is listed at most once (adding a listed one does
//    nothing, so a re-enabled item goes to the end only after it was removed).
// 2. Outside a walk the list holds no tombstones. Removing during a walk leaves a tombstone
//    (nullptr) in place, so no index moves under a walk; the list is compacted when the last
//    (outermost) walk ends.
// 3. A walk calls each item listed when it began, unless it was removed before the walk reached it,
//    and items added during the walk after those (they are walked in the same pass). Each item is
//    called at most once per walk, even when removed and added again during it, unless it was
//    removed before its first call.
// 4. Walks may nest (a callback that walks the same list): the inner walk sees the same items and
//    tombstones; nothing is compacted until the outer one ends.
// 5. Removing an unlisted pointer does nothing; Size() counts live items only.
template <class T>
class StableList {
public:
    void Add(T* item) {
        if (item == nullptr || Contains(item)) {
            return;
        }
        _items.push_back(item);
    }

    // True when the item was listed.
    bool Remove(const T* item) {
        const auto found = std::find(_items.begin(), _items.end(), item);
        if (item == nullptr || found == _items.end()) {
            return false;
        }
        if (_walks > 0) {
            *found = nullptr;
            ++_holes;
        } else {
            _items.erase(found);
        }
        return true;
    }

    bool Contains(const T* item) const {
        return item != nullptr && std::find(_items.begin(), _items.end(), item) != _items.end();
    }
    std::size_t Size() const noexcept { return _items.size() - _holes; }
    bool Empty() const noexcept { return Size() == 0; }
    bool IsWalking() const noexcept { return _walks > 0; }

    // Calls f(T&) on every live item (invariant 3).
    template <class F>
    void ForEach(F&& f) {
        ++_walks;
        struct EndWalk {
            StableList& list;
            ~EndWalk() {
                if (--list._walks == 0 && list._holes > 0) {
                    std::erase(list._items, nullptr);
                    list._holes = 0;
                }
            }
        } end{*this};
        // Items added during this walk that were listed before it began, removed and added again
        // reappear past `begun`; they were already called if the walk had passed them.
        const std::size_t begun = _items.size();
        std::vector<const T*> called;
        for (std::size_t i = 0; i < _items.size(); ++i) {
            T* item = _items[i];
            if (item == nullptr) {
                continue;
            }
            if (i >= begun && std::find(called.begin(), called.end(), item) != called.end()) {
                continue;
            }
            if (i < begun) {
                called.push_back(item);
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

private:
    std::vector<T*> _items;
    std::size_t _holes = 0;
    int _walks = 0;
};

// Keeps a component listed in a StableList while it is enabled: Join from OnEnable, Leave from
// OnDisable; the destructor leaves too, so a component freed without OnDisable is never left
// listed. Copies start unlisted (a copied component joins at its own OnEnable).
template <class T>
class ListMembership {
public:
    ListMembership() = default;
    ListMembership(const ListMembership&) noexcept {}
    ListMembership& operator=(const ListMembership&) noexcept { return *this; }
    ~ListMembership() { Leave(); }

    void Join(StableList<T>& list, T& self) {
        if (_list != &list) {
            Leave();
            _list = &list;
            _self = &self;
            list.Add(&self);
        }
    }
    void Leave() {
        if (_list != nullptr) {
            _list->Remove(_self);
            _list = nullptr;
            _self = nullptr;
        }
    }
    bool IsListed() const noexcept { return _list != nullptr; }

private:
    StableList<T>* _list = nullptr;
    T* _self = nullptr;
};

}  // namespace engine
