#pragma once

#include <utility>
#include <vector>

#include "engine/base/Exceptions.h"

// A list used as a first-in-first-out queue, and safe reads of its ends. The start-up queue takes
// its next service with Dequeue. Not the random picks of Utils::Common::Extensions::ListExtensions.
class ListExtensions {
public:
    template <class T>
    static void Enqueue(std::vector<T>& list, T obj) {
        list.push_back(std::move(obj));
    }
    // ArgumentOutOfRangeException on an empty list, which stays as it is.
    template <class T>
    static T Dequeue(std::vector<T>& list) {
        T head = Peek(list);
        list.erase(list.begin());
        return head;
    }
    template <class T>
    static T Peek(const std::vector<T>& list) {
        if (list.empty()) {
            throw engine::ArgumentOutOfRangeException("index");
        }
        return list.front();
    }
    template <class T>
    static bool IsNullOrEmpty(const std::vector<T>* list) {
        return list == nullptr || list->empty();
    }
    template <class T>
    static bool IsNullOrEmpty(const std::vector<T>& list) {
        return list.empty();
    }
    // The default of T for nothing or an empty list.
    template <class T>
    static T First(const std::vector<T>* list) {
        return IsNullOrEmpty(list) ? T{} : list->front();
    }
    template <class T>
    static T First(const std::vector<T>& list) {
        return First(&list);
    }
    template <class T>
    static T Last(const std::vector<T>* list) {
        return IsNullOrEmpty(list) ? T{} : list->back();
    }
    template <class T>
    static T Last(const std::vector<T>& list) {
        return Last(&list);
    }
};
