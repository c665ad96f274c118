#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// A 128-bit content hash of a bundle file: the first 16 bytes of its SHA-256. Written as 32
// lower-case hexadecimal digits, byte by byte in order; the all-zero hash means "no hash".
class BundleHash {
public:
    using Bytes = std::array<std::uint8_t, 16>;

    constexpr BundleHash() = default;
    explicit constexpr BundleHash(const Bytes& bytes) : _bytes(bytes) {}
    // The hash whose four 32-bit parts, most significant first, are the given numbers (a version
    // number as a cache key is (0, 0, 0, version)).
    static BundleHash FromParts(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);
    // The hash of a file's bytes.
    static BundleHash Of(std::span<const std::uint8_t> data);

    // Exactly 32 hexadecimal digits (either case) give a hash; anything else gives nothing.
    static std::optional<BundleHash> TryParse(std::string_view text);
    // The hash of the text, or the all-zero hash when the text is not 32 hexadecimal digits.
    static BundleHash Parse(std::string_view text);

    const Bytes& GetBytes() const { return _bytes; }
    bool IsZero() const;
    std::string ToString() const;
    std::int32_t GetHashCode() const;

    friend bool operator==(const BundleHash&, const BundleHash&) = default;

private:
    Bytes _bytes{};
};

}  // namespace engine

template <>
struct std::hash<engine::BundleHash> {
    std::size_t operator()(const engine::BundleHash& value) const noexcept {
        return static_cast<std::size_t>(static_cast<std::uint32_t>(value.GetHashCode()));
    }
};
