#pragma once

#include <string>
#include <vector>

#include "game/GeneralPlugin/Runtime/Scripts/Debug/CustomDebug.h"

namespace Modules::General::HelperClasses {

// Grows and shrinks an array kept in a variable (editor lists of settings assets).
class ArrayHelper {
public:
    // Appends the element (an empty array becomes a one-element array) and returns it.
    template <class T>
    static T& AddArrayElement(std::vector<T>& array, T element) {
        array.push_back(std::move(element));
        return array.back();
    }
    // Appends a new value-initialised T.
    template <class T>
    static T& AddArrayElement(std::vector<T>& array) {
        return AddArrayElement(array, T{});
    }
    // A bad index changes nothing and is reported as a debug warning.
    template <class T>
    static void DeleteArrayElement(std::vector<T>& array, int index) {
        if (index < 0 || static_cast<std::size_t>(index) >= array.size()) {
            CustomDebug::LogWarning("invalid index in DeleteArrayElement: " + std::to_string(index));
            return;
        }
        array.erase(array.begin() + index);
    }
};

}  // namespace Modules::General::HelperClasses
