#pragma once

#include <cstdint>
#include <unordered_set>

#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Extensions/ArrayExtension.h"

// Range insertion and a positional read for hash sets.
class HashSetExtensions {
public:
    template <class T>
    static void AddIfNotContains(std::unordered_set<T>& set, const T& item) {
        if (!set.contains(item)) {
            set.insert(item);
        }
    }
    template <class T, class Range>
    static void AddRange(std::unordered_set<T>& set, const Range& range) {
        for (const auto& item : range) {
            set.insert(item);
        }
    }
    template <class T, class Range>
    static void AddRangeIfNotContains(std::unordered_set<T>& set, const Range& range) {
        for (const auto& item : range) {
            AddIfNotContains(set, item);
        }
    }
    template <class T>
    static bool IsNullOrEmpty(const std::unordered_set<T>* set) {
        return set == nullptr || set->empty();
    }
    template <class T>
    static bool IsNullOrEmpty(const std::unordered_set<T>& set) {
        return set.empty();
    }
    // The element at `index` of the set's enumeration order (which is unspecified), or the default
    // of T for nothing, an empty set or an index out of range (negative ones included). Linear.
    template <class T>
    static T ItemAtIndexLinear(const std::unordered_set<T>* set, std::int32_t index) {
        if (IsNullOrEmpty(set) ||
            static_cast<std::int64_t>(index) >= static_cast<std::int64_t>(set->size())) {
            return T{};
        }
        T found{};
        std::int32_t counter = 0;
        ArrayExtension::ForEach(*set, [&](const T& item) {
            if (counter == index) {
                found = item;
                return true;
            }
            ++counter;
            return false;
        });
        return found;
    }
    template <class T>
    static T ItemAtIndexLinear(const std::unordered_set<T>& set, std::int32_t index) {
        return ItemAtIndexLinear(&set, index);
    }
};
