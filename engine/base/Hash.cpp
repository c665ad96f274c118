/*
 * Computes digests, keyed digests and checksums over byte spans. The digests and the HMAC come
 * from OpenSSL, whose failures become exceptions, while the CRC is worked out here from a lookup
 * table. The text variants view their input as bytes, call the matching binary method and pass its
 * result through ToHex.
 */
#include "engine/base/Hash.h"

#include "engine/base/Exceptions.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

namespace engine {
namespace {

// N must equal the digest size of `md`. OpenSSL writes that many bytes into `out`, so a smaller N
// would overrun the array before the size comparison could notice.
template <std::size_t N>
std::array<std::uint8_t, N> Digest(const EVP_MD* md, std::span<const std::uint8_t> data) {
    std::array<std::uint8_t, N> out{};
    unsigned int size = 0;
    if (EVP_Digest(data.data(), data.size(), out.data(), &size, md, nullptr) != 1 || size != N) {
        throw InvalidOperationException("The digest could not be computed.");
    }
    return out;
}

}  // namespace

Hash::Md5Digest Hash::Md5(std::span<const std::uint8_t> data) {
    return Digest<16>(EVP_md5(), data);
}
Hash::Sha1Digest Hash::Sha1(std::span<const std::uint8_t> data) {
    return Digest<20>(EVP_sha1(), data);
}
Hash::Sha256Digest Hash::Sha256(std::span<const std::uint8_t> data) {
    return Digest<32>(EVP_sha256(), data);
}

Hash::Sha256Digest Hash::HmacSha256(std::span<const std::uint8_t> key, std::span<const std::uint8_t> data) {
    Sha256Digest out{};
    unsigned int size = 0;
    // OpenSSL reads a null key as "no key"; an empty key must still be a valid pointer.
    static const std::uint8_t kNoKey = 0;
    if (HMAC(EVP_sha256(), key.empty() ? &kNoKey : key.data(), static_cast<int>(key.size()), data.data(),
             data.size(), out.data(), &size) == nullptr ||
        size != out.size()) {
        throw InvalidOperationException("The HMAC could not be computed.");
    }
    return out;
}

std::uint32_t Hash::Crc32(std::span<const std::uint8_t> data) {
    // Built once, on the first call; C++ makes initialization of a local static thread-safe. Each
    // entry is the effect of shifting one byte out bit by bit: for 128, seven plain shifts leave
    // 1, and the eighth yields 0xEDB88320.
    static const std::array<std::uint32_t, 256> kTable = [] {
        std::array<std::uint32_t, 256> table{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1U) != 0 ? 0xEDB88320U ^ (c >> 1) : c >> 1;
            }
            table[n] = c;
        }
        return table;
    }();
    std::uint32_t crc = 0xFFFFFFFFU;
    for (std::uint8_t b : data) {
        // The low byte of the state, mixed with the input byte, picks the entry that replaces
        // eight single-bit steps. Empty input skips the loop and gives 0.
        crc = kTable[(crc ^ b) & 0xFFU] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFFU;
}

std::string Hash::Md5Hex(std::string_view text) {
    return ToHex(Md5(BytesOf(text)));
}
std::string Hash::Sha1Hex(std::string_view text) {
    return ToHex(Sha1(BytesOf(text)));
}
std::string Hash::Sha256Hex(std::string_view text) {
    return ToHex(Sha256(BytesOf(text)));
}
std::string Hash::HmacSha256Hex(std::string_view key, std::string_view text) {
    return ToHex(HmacSha256(BytesOf(key), BytesOf(text)));
}

std::string Hash::ToHex(std::span<const std::uint8_t> bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (std::uint8_t b : bytes) {
        out.push_back(kHex[b >> 4]);
        out.push_back(kHex[b & 0x0F]);
    }
    return out;
}

}  // namespace engine
