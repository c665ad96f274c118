#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <type_traits>

namespace engine {

// 64-bit FNV-1a: a fast, stable, non-cryptographic hash for lookup keys and for fingerprints of
// state (the same bytes give the same value on every run and build). Feed bytes in order; Value()
// may be read at any point.
class Fnv1a {
public:
    static constexpr std::uint64_t OffsetBasis = 14695981039346656037ull;
    static constexpr std::uint64_t Prime = 1099511628211ull;

    constexpr void Add(std::uint8_t byte) noexcept { _hash = (_hash ^ byte) * Prime; }
    constexpr void Add(std::span<const std::uint8_t> bytes) noexcept {
        for (std::uint8_t byte : bytes) {
            Add(byte);
        }
    }
    constexpr void Add(std::string_view text) noexcept {
        for (char c : text) {
            Add(static_cast<std::uint8_t>(c));
        }
    }
    // The object representation of a value (floats by their bits), lowest address first.
    template <class T>
    requires std::is_trivially_copyable_v<T> &&(!std::is_pointer_v<T>)void AddBits(const T& value) noexcept {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (unsigned char byte : bytes) {
            Add(static_cast<std::uint8_t>(byte));
        }
    }

    constexpr std::uint64_t Value() const noexcept { return _hash; }

    static constexpr std::uint64_t Of(std::span<const std::uint8_t> bytes) noexcept {
        Fnv1a hash;
        hash.Add(bytes);
        return hash.Value();
    }
    static constexpr std::uint64_t Of(std::string_view text) noexcept {
        Fnv1a hash;
        hash.Add(text);
        return hash.Value();
    }

private:
    std::uint64_t _hash = OffsetBasis;
};

}  // namespace engine
