/*
 * Builds signed receipts in memory for tests. The constructor makes a self-signed root and a
 * signer certificate issued by it; RootCertificateDer gives out the root for the checking side,
 * and Receipt produces matching input. A receipt grows from the inside out: values become DER
 * elements, elements become attributes, and the joined set is signed as PKCS #7 and turned into
 * Base64.
 */
#pragma once

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pkcs7.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Base64.h"

namespace StoreTesting {

// One in-app purchase to put in a test receipt.
struct TestInAppPurchase {
    // The three ids go into the receipt as UTF-8 strings, under attribute types 1702, 1703 and
    // 1705.
    std::string productId;
    std::string transactionId;
    std::string originalTransactionId;
};

// A test-only certificate authority that issues Apple-style application receipts: a root
// certificate (the one a build would carry) and a signer certificate it issued. The keys are made
// afresh for every authority and never leave the test.
class TestAppleReceiptAuthority {
public:
    TestAppleReceiptAuthority() {
        // The root comes first because the signer certificate takes its issuer name from it and is
        // signed with its key.
        rootKey = NewKey();
        root = NewCertificate(rootKey, rootKey, nullptr, "Test Root", true);
        signerKey = NewKey();
        signer = NewCertificate(signerKey, rootKey, root, "Test Receipt Signer", false);
    }
    ~TestAppleReceiptAuthority() {
        X509_free(signer);
        X509_free(root);
        EVP_PKEY_free(signerKey);
        EVP_PKEY_free(rootKey);
    }
    // The destructor frees the raw OpenSSL pointers, so a copy would free them a second time.
    TestAppleReceiptAuthority(const TestAppleReceiptAuthority&) = delete;
    TestAppleReceiptAuthority& operator=(const TestAppleReceiptAuthority&) = delete;

    std::vector<std::uint8_t> RootCertificateDer() const {
        unsigned char* bytes = nullptr;
        // Given a null pointer, i2d_X509 allocates the buffer itself; it is copied into the vector
        // and then released with OPENSSL_free.
        const int size = i2d_X509(root, &bytes);
        std::vector<std::uint8_t> der(bytes, bytes + size);
        OPENSSL_free(bytes);
        return der;
    }

    // The Base64 application receipt for the bundle with these purchases.
    std::string Receipt(const std::string& bundleId, const std::vector<TestInAppPurchase>& purchases) const {
        std::vector<std::vector<std::uint8_t>> attributes{Attribute(2, Text(bundleId)),
                                                          Attribute(3, Text("1.0"))};
        for (const auto& purchase : purchases) {
            std::vector<std::vector<std::uint8_t>> fields{
                Attribute(1701, Der(0x02, {0x01})), Attribute(1702, Text(purchase.productId)),
                Attribute(1703, Text(purchase.transactionId)),
                Attribute(1704, Der(0x16, Bytes("2026-12-27T10:00:00Z"))),
                Attribute(1705, Text(purchase.originalTransactionId))};
            // Each purchase is a set of attributes of its own, wrapped as the value of one type 17
            // attribute, so that type repeats once per purchase.
            attributes.push_back(Attribute(17, Der(0x31, Join(fields))));
        }
        const std::vector<std::uint8_t> payload = Der(0x31, Join(attributes));
        // The BIO reads the payload in place without copying it, so the vector must stay alive and
        // unchanged until signing is done.
        BIO* content = BIO_new_mem_buf(payload.data(), static_cast<int>(payload.size()));
        // The binary flag keeps line-ending conversion from altering the DER bytes. Without the
        // detached flag the payload travels inside the container, along with the signer
        // certificate. The root is not added, so a checker must already have it.
        PKCS7* container = PKCS7_sign(signer, signerKey, nullptr, content, PKCS7_BINARY);
        BIO_free(content);
        unsigned char* bytes = nullptr;
        const int size = i2d_PKCS7(container, &bytes);
        const std::string text = engine::Base64::Encode(std::vector<std::uint8_t>(bytes, bytes + size));
        OPENSSL_free(bytes);
        PKCS7_free(container);
        return text;
    }

private:
    static EVP_PKEY* NewKey() { return EVP_RSA_gen(2048); }

    // Returns a certificate the caller must free. A null issuer means self-signed, and then
    // issuerKey has to be the certificate's own key.
    static X509* NewCertificate(EVP_PKEY* key, EVP_PKEY* issuerKey, X509* issuer, const char* name, bool ca) {
        X509* certificate = X509_new();
        // Versions count from zero, so 2 means X.509 v3, the version that allows the extension
        // added below.
        X509_set_version(certificate, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(certificate), ca ? 1 : 2);
        // Validity begins an hour in the past, so the certificate can be used at once, and runs
        // for 365 days from now.
        X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
        X509_gmtime_adj(X509_getm_notAfter(certificate), 3600L * 24 * 365);
        X509_set_pubkey(certificate, key);
        X509_NAME* subject = X509_get_subject_name(certificate);
        X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(name),
                                   -1, -1, 0);
        // For the root this copies its own subject, which therefore has to be filled in before.
        X509_set_issuer_name(certificate, issuer != nullptr ? X509_get_subject_name(issuer) : subject);
        X509V3_CTX context;
        X509V3_set_ctx_nodb(&context);
        X509V3_set_ctx(&context, issuer != nullptr ? issuer : certificate, certificate, nullptr, nullptr, 0);
        X509_EXTENSION* basic = X509V3_EXT_conf_nid(nullptr, &context, NID_basic_constraints,
                                                    ca ? "critical,CA:TRUE" : "CA:FALSE");
        X509_add_ext(certificate, basic, -1);
        X509_EXTENSION_free(basic);
        // Signing comes last because the signature covers the names, dates, key and extension set
        // above.
        X509_sign(certificate, issuerKey, EVP_sha256());
        return certificate;
    }

    static std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }
    // Writes tag, length and content. Lengths below 128 take one byte; longer ones take 0x82 and
    // two bytes, high byte first, so 300 becomes 82 01 2C. Content must not exceed 65535 bytes.
    static std::vector<std::uint8_t> Der(std::uint8_t tag, const std::vector<std::uint8_t>& content) {
        std::vector<std::uint8_t> out{tag};
        const std::size_t size = content.size();
        if (size < 0x80) {
            out.push_back(static_cast<std::uint8_t>(size));
        } else {
            out.push_back(0x82);
            out.push_back(static_cast<std::uint8_t>(size >> 8));
            out.push_back(static_cast<std::uint8_t>(size & 0xFF));
        }
        out.insert(out.end(), content.begin(), content.end());
        return out;
    }
    static std::vector<std::uint8_t> Text(const std::string& text) { return Der(0x0C, Bytes(text)); }
    // Handles 0 to 32767. DER integers are signed, so values above 127 get a second byte in front:
    // 1702 becomes 02 02 06 A6, and 200 becomes 02 02 00 C8 rather than a negative number.
    static std::vector<std::uint8_t> Integer(int value) {
        std::vector<std::uint8_t> bytes;
        if (value > 0x7F) {
            bytes.push_back(static_cast<std::uint8_t>(value >> 8));
        }
        bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
        return Der(0x02, bytes);
    }
    // A sequence of the type, the integer 1 and an octet string holding the encoded value. Type 3
    // with the text 1.0 gives 30 0D 02 01 03 02 01 01 04 05 0C 03 31 2E 30.
    static std::vector<std::uint8_t> Attribute(int type, const std::vector<std::uint8_t>& value) {
        return Der(0x30, Join({Integer(type), Integer(1), Der(0x04, value)}));
    }
    static std::vector<std::uint8_t> Join(const std::vector<std::vector<std::uint8_t>>& parts) {
        std::vector<std::uint8_t> out;
        for (const auto& part : parts) {
            out.insert(out.end(), part.begin(), part.end());
        }
        return out;
    }

    // All four are owned by this object and released in its destructor.
    EVP_PKEY* rootKey = nullptr;
    X509* root = nullptr;
    EVP_PKEY* signerKey = nullptr;
    X509* signer = nullptr;
};

}  // namespace StoreTesting
