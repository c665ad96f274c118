#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Fnv1a.h"

namespace engine {

// A 128-bit identifier for file names, saved records and install ids. New values are random
// (version 4, RFC 4122 variant) from the system's cryptographic generator. Bytes are kept in the
// order the text shows them.
class Guid {
public:
    constexpr Guid() = default;
    explicit constexpr Guid(const std::array<std::uint8_t, 16>& bytes) : _bytes(bytes) {}

    static Guid NewGuid();
    static constexpr Guid Empty() { return Guid(); }

    // "D" (and empty) 8-4-4-4-12 lower-case, "N" 32 digits, "B" {D}, "P" (D).
    // Any other format raises FormatException.
    std::string ToString(std::string_view format = "D") const;
    // Accepts the D, N, B and P forms, either case; anything else raises FormatException.
    static Guid Parse(std::string_view text);
    static std::optional<Guid> TryParse(std::string_view text);

    const std::array<std::uint8_t, 16>& Bytes() const { return _bytes; }
    bool IsEmpty() const { return *this == Guid(); }

    constexpr auto operator<=>(const Guid&) const = default;

private:
    std::array<std::uint8_t, 16> _bytes{};
};

}  // namespace engine

template <>
struct std::hash<engine::Guid> {
    std::size_t operator()(const engine::Guid& g) const noexcept {
        return static_cast<std::size_t>(engine::Fnv1a::Of(g.Bytes()));
    }
};
