/*
 * Copies a range onto the end of a list, and tests for emptiness with null counting as empty.
 */
#pragma once

#include <list>

// Appending ranges to linked lists (the scheduler's pending tasks).
class LinkedListExtensions {
public:
    // The range must not be the list itself, or the loop would never reach its end.
    template <class T, class Range>
    static void AddRangeAsLast(std::list<T>& list, const Range& range) {
        for (const auto& item : range) {
            list.push_back(item);
        }
    }
    template <class T>
    static bool IsNullOrEmpty(const std::list<T>* list) {
        return list == nullptr || list->empty();
    }
    template <class T>
    static bool IsNullOrEmpty(const std::list<T>& list) {
        return list.empty();
    }
};
