#pragma once

#include <string>
#include <vector>

namespace Modules::Store {

// The Google Play key holder of this build: the store's public key (Base64 DER text) as bytes. On
// the desktop it is the desktop store's own key, "platform/store_public_key.txt" in the persistent
// data folder, made at the store's first run.
class GooglePlayTangle {
public:
    static std::vector<unsigned char> Data();
    static std::string KeyText();
};

}  // namespace Modules::Store
