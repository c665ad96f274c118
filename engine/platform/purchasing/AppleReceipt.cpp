/*
 * Turns Apple receipt bytes into an AppleReceipt in two stages: OpenSSL unpacks the signed
 * container and yields its content, then a small DER reader walks the attributes in that content.
 * Parse asks for the content with the checks switched off, while Validate runs them against a
 * store holding the configured root and reads the attributes once they pass. Both ways meet in
 * ReadPayload, which uses ForEachAttribute for the receipt and again, through ReadInAppPurchase,
 * for the purchases nested in it.
 */
#include "engine/platform/purchasing/AppleReceipt.h"

#include <openssl/bio.h>
#include <openssl/pkcs7.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>

#include <memory>
#include <optional>

#include "engine/base/Base64.h"
#include "engine/platform/purchasing/ReceiptParserException.h"
#include "engine/platform/purchasing/ReceiptSecurityException.h"

namespace engine::purchasing {

namespace {

// One DER element: its tag byte and its content.
struct Element {
    std::uint8_t tag = 0;
    // A view, not a copy: it is valid as long as the bytes the reader was given.
    std::span<const std::uint8_t> content;
};

constexpr std::uint8_t IntegerTag = 0x02;
constexpr std::uint8_t OctetStringTag = 0x04;
constexpr std::uint8_t Utf8StringTag = 0x0C;
constexpr std::uint8_t Ia5StringTag = 0x16;
constexpr std::uint8_t SequenceTag = 0x30;
constexpr std::uint8_t SetTag = 0x31;

// Reads DER elements one after another from a span; definite lengths only.
class DerReader {
public:
    explicit DerReader(std::span<const std::uint8_t> bytes) : _bytes(bytes) {}

    bool AtEnd() const { return _at >= _bytes.size(); }

    // Takes the tag, the length and that many content bytes, and leaves _at on the following
    // element. _at does not pass the end, so the unsigned subtractions here cannot wrap.
    Element Next() {
        if (_bytes.size() - _at < 2) {
            throw ReceiptParserException("The receipt ends inside an element.");
        }
        Element element;
        element.tag = _bytes[_at++];
        std::size_t length = _bytes[_at++];
        // A set top bit means the low seven bits count the length bytes that follow, highest
        // first: 82 01 00 gives count 2 and length 256. A count of 0 is the indefinite form, and
        // one above the size of size_t would overflow length.
        if ((length & 0x80) != 0) {
            const std::size_t count = length & 0x7F;
            if (count == 0 || count > sizeof(std::size_t) || _bytes.size() - _at < count) {
                throw ReceiptParserException("The receipt has an element of unreadable length.");
            }
            length = 0;
            for (std::size_t i = 0; i < count; ++i) {
                length = (length << 8) | _bytes[_at++];
            }
        }
        // Compared with the bytes left rather than by adding length to _at, since that sum could
        // overflow for a huge length.
        if (length > _bytes.size() - _at) {
            throw ReceiptParserException("The receipt has an element longer than the receipt.");
        }
        element.content = _bytes.subspan(_at, length);
        _at += length;
        return element;
    }

    Element Expect(std::uint8_t tag) {
        Element element = Next();
        if (element.tag != tag) {
            throw ReceiptParserException("The receipt has an element of an unexpected kind.");
        }
        return element;
    }

private:
    std::span<const std::uint8_t> _bytes;
    std::size_t _at = 0;
};

// Reads a big-endian two's-complement integer of one to eight bytes. Starting from -1 when the top
// bit is set extends the sign: FF stays -1, while 06 A5 gives 6 * 256 + 165 = 1701.
long long ReadInteger(std::span<const std::uint8_t> content) {
    if (content.empty() || content.size() > 8) {
        throw ReceiptParserException("The receipt has an integer out of range.");
    }
    long long value = (content[0] & 0x80) != 0 ? -1 : 0;
    for (const auto byte : content) {
        value = static_cast<long long>((static_cast<unsigned long long>(value) << 8) | byte);
    }
    return value;
}

// The text an attribute's value holds (a UTF-8 or IA5 string inside the octet string).
std::string ReadText(std::span<const std::uint8_t> value) {
    DerReader reader(value);
    const Element element = reader.Next();
    if (element.tag != Utf8StringTag && element.tag != Ia5StringTag) {
        throw ReceiptParserException("The receipt has a text attribute that is not text.");
    }
    return std::string(element.content.begin(), element.content.end());
}

int ReadIntegerValue(std::span<const std::uint8_t> value) {
    DerReader reader(value);
    return static_cast<int>(ReadInteger(reader.Expect(IntegerTag).content));
}

// Calls visit(type, value) for every attribute of the set.
template <class Visit>
void ForEachAttribute(std::span<const std::uint8_t> set, Visit&& visit) {
    // The set is itself one element, so it is opened first and its content gives the attributes.
    // An attribute is a sequence of type, version and value, read in that order; another tag in
    // one of those places throws and ends the whole reading.
    DerReader outer(set);
    DerReader attributes(outer.Expect(SetTag).content);
    while (!attributes.AtEnd()) {
        DerReader attribute(attributes.Expect(SequenceTag).content);
        const long long type = ReadInteger(attribute.Expect(IntegerTag).content);
        attribute.Expect(IntegerTag);  // the attribute's version
        visit(type, attribute.Expect(OctetStringTag).content);
    }
}

// A field whose attribute is absent keeps its default, quantity 0 or an empty text, and when a
// type is repeated the later value stands.
AppleInAppPurchaseReceipt ReadInAppPurchase(std::span<const std::uint8_t> value) {
    AppleInAppPurchaseReceipt purchase;
    ForEachAttribute(value, [&](long long type, std::span<const std::uint8_t> content) {
        switch (type) {
            case 1701:
                purchase.quantity = ReadIntegerValue(content);
                break;
            case 1702:
                purchase.productID = ReadText(content);
                break;
            case 1703:
                purchase.transactionID = ReadText(content);
                break;
            case 1704:
                purchase.purchaseDate = ReadText(content);
                break;
            case 1705:
                purchase.originalTransactionIdentifier = ReadText(content);
                break;
            default:
                break;
        }
    });
    return purchase;
}

AppleReceipt ReadPayload(std::span<const std::uint8_t> payload) {
    AppleReceipt receipt;
    ForEachAttribute(payload, [&](long long type, std::span<const std::uint8_t> content) {
        switch (type) {
            case 2:
                receipt.bundleID = ReadText(content);
                break;
            case 3:
                receipt.appVersion = ReadText(content);
                break;
            case 17:
                // Type 17 may occur many times; each occurrence adds one purchase, in the order of
                // the set.
                receipt.inAppPurchaseReceipts.push_back(ReadInAppPurchase(content));
                break;
            default:
                break;
        }
    });
    return receipt;
}

// Deleters that let unique_ptr release the OpenSSL objects, also when an exception leaves the
// function.
struct Pkcs7Free {
    void operator()(PKCS7* value) const { PKCS7_free(value); }
};
struct BioFree {
    void operator()(BIO* value) const { BIO_free(value); }
};
struct X509Free {
    void operator()(X509* value) const { X509_free(value); }
};
struct StoreFree {
    void operator()(X509_STORE* value) const { X509_STORE_free(value); }
};

std::unique_ptr<PKCS7, Pkcs7Free> ReadContainer(std::span<const std::uint8_t> data) {
    // d2i_PKCS7 advances the pointer it is given, hence a separate cursor.
    const unsigned char* cursor = data.data();
    std::unique_ptr<PKCS7, Pkcs7Free> container(d2i_PKCS7(nullptr, &cursor, static_cast<long>(data.size())));
    // A detached container carries signatures without the data they cover, so there would be no
    // attributes to read.
    if (!container || PKCS7_type_is_signed(container.get()) == 0 ||
        PKCS7_get_detached(container.get()) != 0) {
        throw ReceiptParserException("The receipt is not a signed container with its content.");
    }
    return container;
}

// Runs the container's verification with the flags and store; the content it yields, or nothing.
std::optional<std::vector<std::uint8_t>> Content(PKCS7* container, X509_STORE* store, int flags) {
    // PKCS7_verify writes the content into this memory BIO. No extra certificates are passed, so
    // the signer's certificate has to come from the container itself.
    std::unique_ptr<BIO, BioFree> out(BIO_new(BIO_s_mem()));
    if (!out || PKCS7_verify(container, nullptr, store, nullptr, out.get(), flags) != 1) {
        return std::nullopt;
    }
    // The bytes belong to the BIO, which is freed on return, so they are copied into the vector.
    char* bytes = nullptr;
    const long size = BIO_get_mem_data(out.get(), &bytes);
    return std::vector<std::uint8_t>(reinterpret_cast<std::uint8_t*>(bytes),
                                     reinterpret_cast<std::uint8_t*>(bytes) + size);
}

}  // namespace

AppleReceipt AppleReceiptParser::Parse(std::span<const std::uint8_t> receiptData) const {
    auto container = ReadContainer(receiptData);
    // These two flags skip the certificate chain and the signatures, which is why no store is
    // needed; the result says nothing about who made the receipt.
    const auto content = Content(container.get(), nullptr, PKCS7_NOVERIFY | PKCS7_NOSIGS);
    if (!content) {
        throw ReceiptParserException("The receipt's content cannot be read.");
    }
    return ReadPayload(*content);
}

AppleReceipt AppleReceiptParser::ParseBase64(const std::string& receiptBase64) const {
    std::vector<std::uint8_t> bytes;
    // Decoding failures become the parser's own exception, so callers have one type to catch.
    try {
        bytes = Base64::Decode(receiptBase64);
    } catch (const std::exception&) {
        throw ReceiptParserException("The receipt is not Base64 text.");
    }
    return Parse(bytes);
}

// The bytes are stored unexamined; an unreadable certificate shows up at Validate, not here.
AppleReceiptValidator::AppleReceiptValidator(std::vector<std::uint8_t> rootCertificateDer)
    : _rootCertificate(std::move(rootCertificateDer)) {}

AppleReceipt AppleReceiptValidator::Validate(std::span<const std::uint8_t> receiptData) const {
    const unsigned char* cursor = _rootCertificate.data();
    std::unique_ptr<X509, X509Free> root(
        d2i_X509(nullptr, &cursor, static_cast<long>(_rootCertificate.size())));
    if (!root) {
        throw ReceiptSecurityException("The Apple root certificate is missing or unreadable.");
    }
    std::unique_ptr<X509_STORE, StoreFree> store(X509_STORE_new());
    // The store takes its own reference to the certificate, so root is still released separately.
    if (!store || X509_STORE_add_cert(store.get(), root.get()) != 1) {
        throw ReceiptSecurityException("The Apple root certificate cannot be trusted.");
    }
    // The receipt signer's certificate is not an e-mail signing one: any purpose is accepted.
    X509_STORE_set_purpose(store.get(), X509_PURPOSE_ANY);
    std::unique_ptr<PKCS7, Pkcs7Free> container;
    // Callers of Validate get ReceiptSecurityException for a malformed receipt too, with the
    // parser's text.
    try {
        container = ReadContainer(receiptData);
    } catch (const ReceiptParserException& error) {
        throw ReceiptSecurityException(error.what());
    }
    // Flags 0 leave both the chain and the signature checks on, so ReadPayload below sees content
    // that passed them.
    const auto content = Content(container.get(), store.get(), 0);
    if (!content) {
        throw ReceiptSecurityException(
            "The receipt's signature does not chain up to the Apple root certificate.");
    }
    try {
        return ReadPayload(*content);
    } catch (const ReceiptParserException& error) {
        throw ReceiptSecurityException(error.what());
    }
}

}  // namespace engine::purchasing
