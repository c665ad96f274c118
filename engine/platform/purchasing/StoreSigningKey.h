#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine::purchasing {

// The key pair the desktop store signs its receipts with (RSA 2048, SHA-256, PKCS #1 v1.5). It is
// made at the first run and kept as a private PEM file (owner read/write only); the public half is
// also written next to it as Base64 DER, the form a store's console gives developers for their
// settings. A damaged key file is set aside and a new pair is made. Sign from any thread.
class StoreSigningKey {
public:
    // Loads the pair from `privateKeyPath`, or makes and keeps a new one.
    static std::shared_ptr<StoreSigningKey> LoadOrCreate(const std::string& privateKeyPath);
    ~StoreSigningKey();
    StoreSigningKey(const StoreSigningKey&) = delete;
    StoreSigningKey& operator=(const StoreSigningKey&) = delete;

    // Base64 of the signature over the bytes of `data`.
    std::string Sign(std::string_view data) const;
    // Base64 of the DER-encoded public key (SubjectPublicKeyInfo).
    const std::string& PublicKeyBase64() const noexcept { return _publicKeyBase64; }

private:
    struct Key;
    explicit StoreSigningKey(std::unique_ptr<Key> key);

    std::unique_ptr<Key> _key;
    std::string _publicKeyBase64;
};

}  // namespace engine::purchasing
