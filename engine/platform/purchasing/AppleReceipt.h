#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine::purchasing {

// One in-app purchase of an Apple application receipt.
struct AppleInAppPurchaseReceipt {
    std::string productID;
    std::string transactionID;
    std::string originalTransactionIdentifier;
    std::string purchaseDate;  // RFC 3339 text, as the receipt holds it
    int quantity = 0;
};

// The application receipt of the Apple stores: the application it was issued to and its purchases.
struct AppleReceipt {
    std::string bundleID;
    std::string appVersion;
    std::vector<AppleInAppPurchaseReceipt> inAppPurchaseReceipts;
};

// Reads an application receipt: a PKCS #7 signed-data container (DER) whose content is a set of
// typed attributes (2 bundle id, 3 application version, 17 one in-app purchase, itself a set of
// attributes: 1701 quantity, 1702 product id, 1703 transaction id, 1704 purchase date, 1705
// original transaction id). Unknown attributes are skipped. Raises ReceiptParserException for
// anything malformed. Safe on any thread.
class AppleReceiptParser {
public:
    // The content only; the signature is not checked (AppleReceiptValidator does that).
    AppleReceipt Parse(std::span<const std::uint8_t> receiptData) const;
    // The same for Base64 text of the container.
    AppleReceipt ParseBase64(const std::string& receiptBase64) const;
};

// Checks that an application receipt was signed by a certificate that chains up to the given root
// certificate (DER) and reads it. Raises ReceiptSecurityException when the chain or the signature
// does not hold, or the root certificate is unusable.
class AppleReceiptValidator {
public:
    explicit AppleReceiptValidator(std::vector<std::uint8_t> rootCertificateDer);

    AppleReceipt Validate(std::span<const std::uint8_t> receiptData) const;

private:
    std::vector<std::uint8_t> _rootCertificate;
};

}  // namespace engine::purchasing
