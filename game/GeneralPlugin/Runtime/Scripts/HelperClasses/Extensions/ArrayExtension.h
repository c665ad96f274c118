#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/Guid.h"
#include "engine/base/Random.h"
#include "engine/scene/Ref.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Extensions/NumericExtension.h"

// Generic operations on lists, arrays and rectangular two-dimensional arrays (a vector of equally
// long rows): random picks and shuffles, safe reads, exclusive inserts, fills and resizes. Lists and
// arrays are both std::vector here; an operation that gives the game a new array replaces the
// vector's contents instead. The one-argument random forms draw from the engine's global generator
// (main thread only); the others take a factory (lower bound included, upper bound excluded).
class ArrayExtension {
public:
    using RandomFactory = std::function<int(int, int)>;

    static int GlobalRandom(int min, int max) { return engine::Random::Range(min, max); }

    // --- Random picks ------------------------------------------------------------------------
    // The default of T for an empty list (and no number drawn); otherwise exactly one draw.
    template <class T>
    static T RandomObject(const std::vector<T>& list) {
        return RandomObject(list, &GlobalRandom);
    }
    template <class T, class Factory>
    static T RandomObject(const std::vector<T>& list, Factory&& randomFactory) {
        if (list.empty()) {
            return T{};
        }
        const int index = randomFactory(0, static_cast<int>(list.size()));
        return list.at(static_cast<std::size_t>(index));
    }

    // min(max(elementsCount, 1), count) distinct elements in random order, keyed by fresh GUIDs.
    template <class T>
    static std::vector<T> RandomObjects(const std::vector<T>& sequence, int elementsCount) {
        std::vector<std::pair<engine::Guid, std::size_t>> keys;
        keys.reserve(sequence.size());
        for (std::size_t i = 0; i < sequence.size(); ++i) {
            keys.emplace_back(engine::Guid::NewGuid(), i);
        }
        std::stable_sort(keys.begin(), keys.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        const std::size_t wanted = elementsCount < 1 ? 1 : static_cast<std::size_t>(elementsCount);
        const std::size_t count = std::min(wanted, sequence.size());
        std::vector<T> result;
        result.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            result.push_back(sequence[keys[i].second]);
        }
        return result;
    }

    // Fisher-Yates from the end: a list of c elements consumes exactly c - 1 numbers.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        Shuffle(list, &GlobalRandom);
    }
    template <class T, class Factory>
    static void Shuffle(std::vector<T>& list, Factory&& randomFactory) {
        int n = static_cast<int>(list.size());
        while (n > 1) {
            const int k = randomFactory(0, n);
            --n;
            std::swap(list.at(static_cast<std::size_t>(k)), list[static_cast<std::size_t>(n)]);
        }
    }

    // --- Element access and search -----------------------------------------------------------
    template <class T>
    static T FirstObject(const std::vector<T>& list) {
        return list.empty() ? T{} : list.front();
    }
    template <class T>
    static T LastObject(const std::vector<T>& list) {
        return list.empty() ? T{} : list.back();
    }

    // False for nothing, an empty array or a value that is not a live object.
    template <class T>
    static bool ArrayContains(const std::vector<engine::Ref<T>>* array, const engine::Ref<T>& value) {
        if (array == nullptr || array->empty() || !value) {
            return false;
        }
        return std::find(array->begin(), array->end(), value) != array->end();
    }
    // Positions where list1 holds nothing (empty or destroyed) count as equal.
    template <class T>
    static bool ArrayEqual(const std::vector<engine::Ref<T>>* list1,
                           const std::vector<engine::Ref<T>>* list2) {
        if (list1 == nullptr || list2 == nullptr || list1->size() != list2->size()) {
            return false;
        }
        for (std::size_t i = 0; i < list1->size(); ++i) {
            if ((*list1)[i] && !((*list1)[i] == (*list2)[i])) {
                return false;
            }
        }
        return true;
    }

    // list1's elements missing from list2, then list2's missing from list1; duplicates stay.
    template <class T>
    static std::vector<T> Diff(const std::vector<T>& list1, const std::vector<T>& list2) {
        std::vector<T> result;
        for (const T& item : list1) {
            if (std::find(list2.begin(), list2.end(), item) == list2.end()) {
                result.push_back(item);
            }
        }
        for (const T& item : list2) {
            if (std::find(list1.begin(), list1.end(), item) == list1.end()) {
                result.push_back(item);
            }
        }
        return result;
    }

    // Calls breakFunc on each element in order until it returns true; nothing for an empty one.
    template <class Sequence, class BreakFunc>
    static void ForEach(const Sequence& sequence, BreakFunc&& breakFunc) {
        if constexpr (IsNullable<std::decay_t<BreakFunc>>::value) {
            if (!breakFunc) {
                return;
            }
        }
        for (const auto& item : sequence) {
            if (breakFunc(item)) {
                return;
            }
        }
    }

    // --- Adding without duplicates -----------------------------------------------------------
    template <class T>
    static bool AddExclusive(std::vector<T>& list, const T& element) {
        if (std::find(list.begin(), list.end(), element) != list.end()) {
            return false;
        }
        list.push_back(element);
        return true;
    }
    template <class T>
    static void AddRangeExclusive(std::vector<T>& list, const std::vector<T>& elements) {
        for (const T& element : elements) {
            AddExclusive(list, element);
        }
    }
    // The index is clamped to 0 ... count; at the count the element is appended.
    template <class T>
    static bool InsertExclusive(std::vector<T>& list, int index, const T& element) {
        if (std::find(list.begin(), list.end(), element) != list.end()) {
            return false;
        }
        const int at = NumericExtension::Clamp(index, 0, static_cast<int>(list.size()));
        list.insert(list.begin() + at, element);
        return true;
    }

    // --- Filling and resizing ----------------------------------------------------------------
    // One value, a factory without arguments, or a factory of the slot index; index 0 upwards.
    template <class T, class Source>
    static std::vector<T>& FillWith(std::vector<T>& array, const Source& source) {
        for (std::size_t i = 0; i < array.size(); ++i) {
            array[i] = Produce<T>(source, i);
        }
        return array;
    }
    // Rows are the first index; the second index runs in the outer loop.
    template <class T, class Source>
    static std::vector<std::vector<T>>& FillWith(std::vector<std::vector<T>>& array, const Source& source) {
        const std::size_t columns = array.empty() ? 0 : array.front().size();
        for (std::size_t j = 0; j < columns; ++j) {
            for (std::size_t i = 0; i < array.size(); ++i) {
                array[i].at(j) = Produce2D<T>(source, i, j);
            }
        }
        return array;
    }

    // Clears the collection, then adds count values (value, factory() or factory(index)).
    template <class Collection, class Source>
    static Collection& InitWith(Collection& collection, const Source& source, int count) {
        using T = typename Collection::value_type;
        collection.clear();
        for (int i = 0; i < count; ++i) {
            collection.push_back(Produce<T>(source, static_cast<std::size_t>(i)));
        }
        return collection;
    }

    // Keeps the array when its length fits; otherwise it becomes `desiredLength` empty slots
    // (nothing of the old contents is kept).
    template <class T>
    static std::vector<T>& EnsureLength(std::vector<T>& array, std::size_t desiredLength,
                                        bool ensureAtLeast) {
        const bool fits = ensureAtLeast ? array.size() >= desiredLength : array.size() == desiredLength;
        if (!fits) {
            array = std::vector<T>(desiredLength);
        }
        return array;
    }

    // Drops the element at a valid index; any other index leaves the array as it is.
    template <class T>
    static std::vector<T>& RemoveAt(std::vector<T>& array, int index) {
        if (index >= 0 && static_cast<std::size_t>(index) < array.size()) {
            array.erase(array.begin() + index);
        }
        return array;
    }

private:
    // Callables that can be nothing: function pointers and std::function.
    template <class F>
    struct IsNullable : std::is_pointer<F> {};
    template <class R, class... A>
    struct IsNullable<std::function<R(A...)>> : std::true_type {};

    template <class T, class Source>
    static T Produce(const Source& source, std::size_t index) {
        if constexpr (std::is_invocable_r_v<T, const Source&, int> && !std::is_convertible_v<Source, T>) {
            return source(static_cast<int>(index));
        } else if constexpr (std::is_invocable_r_v<T, const Source&> && !std::is_convertible_v<Source, T>) {
            return source();
        } else {
            return static_cast<T>(source);
        }
    }
    template <class T, class Source>
    static T Produce2D(const Source& source, std::size_t i, std::size_t j) {
        if constexpr (std::is_invocable_r_v<T, const Source&, int, int> &&
                      !std::is_convertible_v<Source, T>) {
            return source(static_cast<int>(i), static_cast<int>(j));
        } else if constexpr (std::is_invocable_r_v<T, const Source&> && !std::is_convertible_v<Source, T>) {
            return source();
        } else {
            return static_cast<T>(source);
        }
    }
};
