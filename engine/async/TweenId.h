#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace engine {

// What tweens are grouped and killed by: an object (by address, e.g. the component that started
// them), a number or a text. Empty by default, which matches nothing.
class TweenId {
public:
    TweenId() = default;
    TweenId(const void* object) : _value(object == nullptr ? Value() : Value(object)) {}  // NOLINT
    template <class I>
    requires std::is_integral_v<I> TweenId(I number) : _value(static_cast<std::int64_t>(number)) {}  // NOLINT
    TweenId(std::string text) : _value(std::move(text)) {}                                           // NOLINT
    TweenId(const char* text) : _value(std::string(text)) {}                                         // NOLINT

    bool IsEmpty() const noexcept { return std::holds_alternative<std::monostate>(_value); }
    bool operator==(const TweenId& other) const = default;

private:
    using Value = std::variant<std::monostate, const void*, std::int64_t, std::string>;
    Value _value;
};

}  // namespace engine
