// The purchase server's resend cache ("cached_subscriptions_server_requests") as a damaged
// preference store may hand it back; the whole input is the stored text. Reading never raises: a
// text that is not a list of texts reads as the empty list. What it kept writes (as a new body's
// caching writes it) and reads back unchanged.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/storage/Preferences.h"
#include "fuzz/FuzzSupport.h"
#include "game/GeneralPlugin/Runtime/Scripts/Storage/CustomPreferences.h"
#include "game/StorePlugin/Runtime/Scripts/StoreAnalyticsHelper.h"

namespace {

using Modules::General::CustomPreferences;
using Modules::Store::StoreAnalyticsHelper;

// One preference store per process in a temporary folder, left for the system's cleanup.
void OpenStoreOnce() {
    static const bool opened = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tobble-fuzz-store-cache-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        engine::Preferences::Open(pattern + "/" + engine::Preferences::DatabaseFileName);
        return true;
    }();
    (void)opened;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    OpenStoreOnce();
    const std::string key = StoreAnalyticsHelper::CachedSubscriptionsServerRequestsKey;
    CustomPreferences::SetString(key, std::string(reinterpret_cast<const char*>(data), size));
    const std::vector<std::string> kept = StoreAnalyticsHelper::CachedRequests();
    CustomPreferences::SetObjectValue(key, kept);
    FUZZ_CHECK(StoreAnalyticsHelper::CachedRequests() == kept, "a kept body does not read back unchanged");
    return 0;
}
