#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// Message digests and HMAC over OpenSSL, for device ids, request signatures and cache keys. Text
// arguments are hashed as their bytes (UTF-8); hex results are lower case.
class Hash {
public:
    using Md5Digest = std::array<std::uint8_t, 16>;
    using Sha1Digest = std::array<std::uint8_t, 20>;
    using Sha256Digest = std::array<std::uint8_t, 32>;

    static Md5Digest Md5(std::span<const std::uint8_t> data);
    static Sha1Digest Sha1(std::span<const std::uint8_t> data);
    static Sha256Digest Sha256(std::span<const std::uint8_t> data);
    static Sha256Digest HmacSha256(std::span<const std::uint8_t> key, std::span<const std::uint8_t> data);
    // CRC-32 of the IEEE polynomial (reflected 0xEDB88320, initial and final value 0xFFFFFFFF), the
    // checksum of zip, PNG and the bundle files.
    static std::uint32_t Crc32(std::span<const std::uint8_t> data);

    static std::string Md5Hex(std::string_view text);
    static std::string Sha1Hex(std::string_view text);
    static std::string Sha256Hex(std::string_view text);
    static std::string HmacSha256Hex(std::string_view key, std::string_view text);

    static std::string ToHex(std::span<const std::uint8_t> bytes);
    static std::span<const std::uint8_t> BytesOf(std::string_view text) {
        return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
    }
};

}  // namespace engine
