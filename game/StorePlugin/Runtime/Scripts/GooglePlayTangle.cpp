/*
 * Supplies the Google Play public key as text or as the bytes of that text. KeyText picks the
 * source, and Data copies its characters without decoding the Base64.
 */
#include "game/StorePlugin/Runtime/Scripts/GooglePlayTangle.h"

#include "engine/base/Log.h"
#include "engine/storage/ApplicationPaths.h"
#include "engine/storage/File.h"
#include "engine/storage/Path.h"
#include "game/StorePlugin/Runtime/Scripts/StoreUtilities.h"

namespace Modules::Store {

std::string GooglePlayTangle::KeyText() {
    // A purchasing module that is present takes precedence, and the file is not read at all.
    if (const auto store = StoreUtilities::PurchasingModule()) {
        return store->PublicKeyBase64();
    }
    const std::string path = engine::Path::Combine(engine::ApplicationPaths::PersistentDataPath(), "platform",
                                                   "store_public_key.txt");
    try {
        std::string text = engine::File::ReadAllText(path);
        // Trailing line ends and spaces are not part of the key: "abc\r\n" becomes "abc". Leading
        // ones are kept.
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) {
            text.pop_back();
        }
        return text;
    } catch (const std::exception&) {
        engine::Log::Error("Can't find the class with data for a GooglePlay purchases verification!");
        return {};
    }
}

std::vector<unsigned char> GooglePlayTangle::Data() {
    const std::string text = KeyText();
    return std::vector<unsigned char>(text.begin(), text.end());
}

}  // namespace Modules::Store
