#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/base/NumberText.h"

namespace engine {

// The names of an enumeration's values, for the text forms that store enumerations by name. An
// enumeration lists them once by specialising EnumNames:
//   template <> struct engine::EnumNames<Colour> {
//       static constexpr std::pair<Colour, std::string_view> Names[] = {{Colour::Red, "Red"}, ...};
//   };
// A value without a name is written as its number, and a number is accepted when read.
template <class T>
struct EnumNames;

template <class T>
concept NamedEnum = std::is_enum_v<T> && requires {
    EnumNames<T>::Names;
};

template <NamedEnum T>
std::string EnumToName(T value) {
    for (const auto& [named, name] : EnumNames<T>::Names) {
        if (named == value) {
            return std::string(name);
        }
    }
    return NumberText::Format(static_cast<std::underlying_type_t<T>>(value));
}

// The value of a name (case-sensitive) or of a whole number in the underlying type's range;
// nothing for any other text.
template <NamedEnum T>
std::optional<T> EnumFromName(std::string_view text) {
    for (const auto& [named, name] : EnumNames<T>::Names) {
        if (name == text) {
            return named;
        }
    }
    const auto number = NumberText::TryParseInt64(text);
    using Underlying = std::underlying_type_t<T>;
    if (!number || !std::in_range<Underlying>(*number)) {
        return std::nullopt;
    }
    return static_cast<T>(static_cast<Underlying>(*number));
}

}  // namespace engine
