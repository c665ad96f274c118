// ReceiptValidator: any envelope, and any purchase data genuinely signed by the store's key, gives
// purchases or ReceiptSecurityException. The first byte picks: odd, the input is the whole receipt;
// even, the input is the purchase data, which the target signs and wraps.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/base/Json.h"
#include "engine/platform/purchasing/ReceiptSecurityException.h"
#include "engine/platform/purchasing/ReceiptValidator.h"
#include "engine/platform/purchasing/StoreSigningKey.h"
#include "fuzz/FuzzSupport.h"

namespace {

using namespace engine::purchasing;

const StoreSigningKey& Key() {
    static const std::shared_ptr<StoreSigningKey> key = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "tobble-fuzz-key-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        auto made = StoreSigningKey::LoadOrCreate(pattern + "/store.pem");
        std::filesystem::remove_all(pattern);
        return made;
    }();
    return *key;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    fuzz::Input input(data, size);
    const bool whole = (input.Byte() & 1) != 0;
    // Receipts are JSON text: invalid UTF-8 is replaced, as a JSON writer of the store would.
    const std::string text =
        engine::Json::parse(engine::Json(std::string(input.Rest()))
                                .dump(-1, ' ', false, engine::Json::error_handler_t::replace))
            .get<std::string>();
    static const ReceiptValidator validator(Key().PublicKeyBase64(), "com.tobble.fuzz");
    std::string receipt = text;
    if (!whole) {
        const engine::Json payload = {{"json", text}, {"signature", Key().Sign(text)}};
        receipt = engine::Json{{"Store", "GooglePlay"}, {"Payload", payload.dump()}}.dump();
    }
    try {
        validator.Validate(receipt);
    } catch (const ReceiptSecurityException&) {
    }
    return 0;
}
