#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/platform/java/JavaVm.h"

namespace engine {

// The Android side of the maker's utilities class: application meta-data integers, the Android id
// and the two stores' advertising ids. The Android id and the store advertising id derive from
// Device::UniqueIdentifier unless set; the other store's id is Java null, as on a device without
// that store. Made and owned by FakeAndroidSide.
class FakeZkUtilities : public std::enable_shared_from_this<FakeZkUtilities> {
public:
    static constexpr const char* ClassName = "com.zktrove.Utilities.Utilities";

    explicit FakeZkUtilities(JavaVm& vm);
    void Register();

    // A missing key reads 0, like the platform's meta-data bundle.
    void SetMetaDataInt(const std::string& key, int value);
    void SetAndroidId(std::optional<std::string> id);
    void SetGooglePlayAdvertisingId(std::optional<std::string> id);
    void SetAmazonAdvertisingId(std::optional<std::string> id);

private:
    JavaVm& _vm;
    mutable std::mutex _mutex;
    std::map<std::string, int> _metaData;
    std::optional<std::string> _androidId;
    std::optional<std::string> _googlePlayAdvertisingId;
    std::optional<std::string> _amazonAdvertisingId;
};

}  // namespace engine
