/*
 * Computes salted MD5 and SHA-1 digests and keyed HMAC-SHA256 codes. The MD5 and SHA-1 methods all
 * end in the span overload of Hash, which joins data and salt into one buffer; the text overloads
 * first turn their text into bytes.
 */
#include "game/GeneralPlugin/Runtime/Scripts/Utilities/HashUtilities.h"

#include <vector>

#include "engine/base/Base64.h"
#include "engine/base/Hash.h"

namespace Modules::General {

std::string HashUtilities::Hash(std::span<const std::uint8_t> data, std::string_view salt,
                                HashAlgorithmType algorithm) {
    std::vector<std::uint8_t> bytes(data.begin(), data.end());
    const auto saltBytes = engine::Hash::BytesOf(salt);
    bytes.insert(bytes.end(), saltBytes.begin(), saltBytes.end());
    // A value other than Md5 takes the SHA-1 path, so a new algorithm needs its own branch here.
    if (algorithm == HashAlgorithmType::Md5) {
        return engine::Hash::ToHex(engine::Hash::Md5(bytes));
    }
    return engine::Hash::ToHex(engine::Hash::Sha1(bytes));
}

std::string HashUtilities::Hash(std::string_view data, std::string_view salt, HashAlgorithmType algorithm) {
    return Hash(engine::Hash::BytesOf(data), salt, algorithm);
}

std::string HashUtilities::Md5Hash(std::span<const std::uint8_t> data, std::string_view salt) {
    return Hash(data, salt, HashAlgorithmType::Md5);
}

std::string HashUtilities::Md5Hash(std::string_view data, std::string_view salt) {
    return Hash(data, salt, HashAlgorithmType::Md5);
}

std::string HashUtilities::Sha1Hash(std::span<const std::uint8_t> data, std::string_view salt) {
    return Hash(data, salt, HashAlgorithmType::Sha1);
}

std::string HashUtilities::Sha1Hash(std::string_view data, std::string_view salt) {
    return Hash(data, salt, HashAlgorithmType::Sha1);
}

std::string HashUtilities::SHA256HMAC(std::string_view textData, std::string_view key) {
    // The key goes first here, the reverse of this method's parameters. The 32-byte digest encodes
    // to eleven groups of four characters, the last one padded.
    const auto digest = engine::Hash::HmacSha256(engine::Hash::BytesOf(key), engine::Hash::BytesOf(textData));
    return engine::Base64::Encode(digest);
}

}  // namespace Modules::General
