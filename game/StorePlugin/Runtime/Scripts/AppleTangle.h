#pragma once

#include <vector>

namespace Modules::Store {

// The Apple key holder of this build: the Apple root certificate (DER) the application receipts of
// the Apple stores chain up to. It is build configuration, not code: the file
// "platform/apple_root_certificate.der" in the persistent data folder. Without it the Apple
// receipts cannot be validated and count as invalid.
class AppleTangle {
public:
    static constexpr const char* FileName = "apple_root_certificate.der";

    // The certificate's bytes; empty (with the error logged) when the build carries none.
    static std::vector<unsigned char> Data();
};

}  // namespace Modules::Store
