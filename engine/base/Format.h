#pragma once

#include "engine/base/NumberText.h"

#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

template <typename T>
concept FormattableWithFormat = requires(const T& v, std::string_view spec) {
    { v.ToString(spec) } -> std::convertible_to<std::string>;
};

template <typename T>
concept FormattableByText = requires(const T& v) {
    { v.ToString() } -> std::convertible_to<std::string>;
};

// One argument of a composite format, held by reference for the duration of the Format call.
// Numbers, booleans ("True"/"False"), characters, texts, and any type with ToString(format) or
// ToString() (DateTime, TimeSpan, Guid, game types).
class FormatArg {
public:
    template <typename T>
    requires std::integral<T> &&(!std::same_as<T, bool>)&&(!std::same_as<T, char>)FormatArg(T value)
        : _byteWidth(static_cast<int>(sizeof(T))) {
        if constexpr (std::is_signed_v<T>) {
            _kind = Kind::Signed;
            _signed = value;
        } else {
            _kind = Kind::Unsigned;
            _unsigned = value;
        }
    }
    FormatArg(bool value) : _kind(Kind::Bool), _signed(value ? 1 : 0) {}
    FormatArg(char value) : _kind(Kind::Char), _signed(value) {}
    FormatArg(double value) : _kind(Kind::Double), _double(value) {}
    FormatArg(float value) : _kind(Kind::Float), _double(value) {}
    FormatArg(const char* value) : _kind(Kind::Text), _text(value == nullptr ? "" : value) {}
    FormatArg(std::string_view value) : _kind(Kind::Text), _text(value) {}
    FormatArg(const std::string& value) : _kind(Kind::Text), _text(value) {}
    template <typename T>
    requires(FormattableWithFormat<T> || FormattableByText<T>) &&
        (!std::convertible_to<T, std::string_view>)FormatArg(const T& value)
        : _kind(Kind::Custom),
    _object(&value), _thunk(&Thunk<T>) {}

    void AppendTo(std::string& out, std::string_view spec) const;

private:
    enum class Kind { Signed, Unsigned, Bool, Char, Double, Float, Text, Custom };
    using ThunkFn = std::string (*)(const void*, std::string_view);

    template <typename T>
    static std::string Thunk(const void* object, std::string_view spec) {
        const T& value = *static_cast<const T*>(object);
        if constexpr (FormattableWithFormat<T>) {
            return value.ToString(spec);
        } else {
            return value.ToString();
        }
    }

    Kind _kind = Kind::Text;
    int _byteWidth = 8;
    std::int64_t _signed = 0;
    std::uint64_t _unsigned = 0;
    double _double = 0.0;
    std::string_view _text;
    const void* _object = nullptr;
    ThunkFn _thunk = nullptr;
};

// Composite formatting: "{index[,alignment][:format]}" items filled from `args`, "{{" and "}}" for
// literal braces. A positive alignment pads on the left, a negative one on the right. A malformed
// item or an index past the arguments raises FormatException.
std::string FormatArgs(std::string_view format, std::span<const FormatArg> args);

template <typename... Args>
std::string Format(std::string_view format, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return FormatArgs(format, {});
    } else {
        const FormatArg list[] = {FormatArg(args)...};
        return FormatArgs(format, list);
    }
}

}  // namespace engine
