#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Modules::General {

enum class HashAlgorithmType { Md5, Sha1 };

// Digests as lower-case hexadecimal and HMAC-SHA256 as Base64. A salt is appended after the data
// (its UTF-8 bytes; nothing when empty); text data is hashed as its UTF-8 bytes.
class HashUtilities {
public:
    static std::string Hash(std::span<const std::uint8_t> data, std::string_view salt,
                            HashAlgorithmType algorithm);
    static std::string Hash(std::string_view data, std::string_view salt, HashAlgorithmType algorithm);
    static std::string Md5Hash(std::span<const std::uint8_t> data, std::string_view salt = {});
    static std::string Md5Hash(std::string_view data, std::string_view salt = {});
    static std::string Sha1Hash(std::span<const std::uint8_t> data, std::string_view salt = {});
    static std::string Sha1Hash(std::string_view data, std::string_view salt = {});
    // 44 Base64 characters.
    static std::string SHA256HMAC(std::string_view textData, std::string_view key);
};

}  // namespace Modules::General
