#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/purchasing/PurchaseReceipt.h"

namespace engine::purchasing {

// Checks a store receipt on the device: the purchase data must be signed by the store's key (given
// as a setting, Base64 DER) and name this application. Receipts of the Apple stores carry the
// application receipt, which must chain up to the Apple root certificate (DER). Answers the
// purchases the receipt holds; raises ReceiptSecurityException for anything it cannot trust. Safe
// on any thread.
class ReceiptValidator {
public:
    ReceiptValidator(std::string googlePlayPublicKeyBase64, std::string applicationIdentifier);
    ReceiptValidator(std::string googlePlayPublicKeyBase64, std::vector<std::uint8_t> appleRootCertificate,
                     std::string applicationIdentifier);

    std::vector<PurchaseReceipt> Validate(std::string_view unifiedReceipt) const;

private:
    std::vector<PurchaseReceipt> ValidateApple(const std::string& payloadBase64) const;
    bool VerifySignature(std::string_view data, std::string_view signatureBase64) const;

    std::string _publicKeyBase64;
    std::vector<std::uint8_t> _appleRootCertificate;
    std::string _applicationIdentifier;
};

}  // namespace engine::purchasing
