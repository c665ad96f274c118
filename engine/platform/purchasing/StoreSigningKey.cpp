#include "engine/platform/purchasing/StoreSigningKey.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <sys/stat.h>

#include <vector>

#include "engine/base/Base64.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/storage/DamagedFile.h"
#include "engine/storage/Directory.h"
#include "engine/storage/File.h"
#include "engine/storage/Path.h"

namespace engine::purchasing {

struct StoreSigningKey::Key {
    EVP_PKEY* pkey = nullptr;
    ~Key() { EVP_PKEY_free(pkey); }
};

namespace {

constexpr unsigned kOwnerOnly = S_IRUSR | S_IWUSR;

EVP_PKEY* ReadPrivateKey(const std::string& pem) {
    BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    EVP_PKEY* key = bio != nullptr ? PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr) : nullptr;
    BIO_free(bio);
    return key;
}

EVP_PKEY* GenerateKey() {
    EVP_PKEY_CTX* context = EVP_PKEY_CTX_new_id(EVP_PKEY_RSA, nullptr);
    EVP_PKEY* key = nullptr;
    if (context == nullptr || EVP_PKEY_keygen_init(context) <= 0 ||
        EVP_PKEY_CTX_set_rsa_keygen_bits(context, 2048) <= 0 || EVP_PKEY_keygen(context, &key) <= 0) {
        EVP_PKEY_CTX_free(context);
        throw InvalidOperationException("cannot generate the store's signing key");
    }
    EVP_PKEY_CTX_free(context);
    return key;
}

std::string PrivateKeyPem(EVP_PKEY* key) {
    BIO* bio = BIO_new(BIO_s_mem());
    if (bio == nullptr || PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr) != 1) {
        BIO_free(bio);
        throw InvalidOperationException("cannot write the store's signing key");
    }
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    std::string pem(data, static_cast<std::size_t>(size));
    BIO_free(bio);
    return pem;
}

std::string PublicKeyDerBase64(EVP_PKEY* key) {
    const int size = i2d_PUBKEY(key, nullptr);
    if (size <= 0) {
        throw InvalidOperationException("cannot encode the store's public key");
    }
    std::vector<std::uint8_t> der(static_cast<std::size_t>(size));
    unsigned char* cursor = der.data();
    i2d_PUBKEY(key, &cursor);
    return Base64::Encode(der);
}

// A key file that others may read (copied in, or made by an older build) is tightened before it
// is read; one that cannot be tightened is refused rather than used as it is.
void KeepPrivate(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || (info.st_mode & (S_IRWXG | S_IRWXO)) == 0) {
        return;
    }
    if (::chmod(path.c_str(), kOwnerOnly) != 0) {
        throw InvalidOperationException("the store's signing key " + path +
                                        " is readable by others and its mode cannot be tightened");
    }
    Log::Warning("[Store] the signing key " + path + " was readable by others; it is now owner-only");
}

}  // namespace

std::shared_ptr<StoreSigningKey> StoreSigningKey::LoadOrCreate(const std::string& privateKeyPath) {
    auto key = std::make_unique<Key>();
    if (File::Exists(privateKeyPath)) {
        KeepPrivate(privateKeyPath);
        key->pkey = ReadPrivateKey(File::ReadAllText(privateKeyPath));
        if (key->pkey == nullptr) {
            const std::string aside = DamagedFile::SetAside(privateKeyPath);
            ::chmod(aside.c_str(), kOwnerOnly);
            Log::Error("[Store] the signing key " + privateKeyPath + " is damaged and was set aside as " +
                       aside + "; receipts signed with it no longer validate");
        }
    }
    if (key->pkey == nullptr) {
        key->pkey = GenerateKey();
        Directory::CreateDirectory(Path::GetDirectoryName(privateKeyPath));
        // Created owner-only: the key is never on the disk readable by others, not even briefly.
        File::WriteAllTextAtomic(privateKeyPath, PrivateKeyPem(key->pkey), kOwnerOnly);
    }
    auto signingKey = std::shared_ptr<StoreSigningKey>(new StoreSigningKey(std::move(key)));
    const auto publicPath = Path::Combine(Path::GetDirectoryName(privateKeyPath), "store_public_key.txt");
    try {
        File::WriteAllTextAtomic(publicPath, signingKey->PublicKeyBase64());
    } catch (const std::exception& error) {
        Log::Warning(std::string("[Store] cannot write the public key for developers: ") + error.what());
    }
    return signingKey;
}

StoreSigningKey::StoreSigningKey(std::unique_ptr<Key> key)
    : _key(std::move(key)), _publicKeyBase64(PublicKeyDerBase64(_key->pkey)) {}

StoreSigningKey::~StoreSigningKey() = default;

std::string StoreSigningKey::Sign(std::string_view data) const {
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    std::size_t size = 0;
    std::vector<std::uint8_t> signature;
    bool signedOk = context != nullptr &&
                    EVP_DigestSignInit(context, nullptr, EVP_sha256(), nullptr, _key->pkey) == 1 &&
                    EVP_DigestSignUpdate(context, data.data(), data.size()) == 1 &&
                    EVP_DigestSignFinal(context, nullptr, &size) == 1;
    if (signedOk) {
        signature.resize(size);
        signedOk = EVP_DigestSignFinal(context, signature.data(), &size) == 1;
        signature.resize(size);
    }
    EVP_MD_CTX_free(context);
    if (!signedOk) {
        throw InvalidOperationException("cannot sign the receipt");
    }
    return Base64::Encode(signature);
}

}  // namespace engine::purchasing
