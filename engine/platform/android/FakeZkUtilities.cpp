/*
 * Answers four static Java calls with scripted or derived values. Register puts the method bodies
 * into the VM's class, and each body reads the fields under the mutex at call time, so a setter
 * called after Register still changes the next answer. Two of the ids fall back to hashes of the
 * device identifier while unset, the third falls back to Java null.
 */
#include "engine/platform/android/FakeZkUtilities.h"

#include "engine/base/Hash.h"
#include "engine/platform/system/Device.h"

namespace engine {

namespace {

// 16 hex digits, the form of the phone's Android id.
std::string DerivedAndroidId() {
    // The text prefix differs from the one used for the advertising id, so the two ids come from
    // different hashes of the same device identifier.
    return Hash::Sha256Hex("android-id:" + Device::UniqueIdentifier()).substr(0, 16);
}

// A GUID-shaped id that stays the same for this machine.
std::string DerivedAdvertisingId() {
    auto hex = Hash::Sha256Hex("advertising-id:" + Device::UniqueIdentifier());
    // Cuts the first 32 of the 64 hex digits into groups of 8, 4, 4, 4 and 12, starting at offsets
    // 0, 8, 12, 16 and 20.
    return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) +
           "-" + hex.substr(20, 12);
}

}  // namespace

FakeZkUtilities::FakeZkUtilities(JavaVm& vm) : _vm(vm) {}

void FakeZkUtilities::Register() {
    auto& methods = _vm.DefineClass(ClassName)->StaticMethods();
    // Each body keeps a shared pointer, so this object lives as long as the VM can call it.
    // shared_from_this needs an existing shared_ptr owner, so this cannot move into the
    // constructor.
    auto self = shared_from_this();
    methods.Define(
        "UtilitiesGetMetaDataInt", {{JavaType::String()}, JavaType::Int()}, [self](const JavaArgs& args) {
            std::lock_guard lock(self->_mutex);
            auto found = self->_metaData.find(JavaResultAs<std::string>(args[0]));
            return JavaValue(static_cast<std::int32_t>(found == self->_metaData.end() ? 0 : found->second));
        });
    methods.Define("UtilitiesGetAndroidId", {{}, JavaType::String()}, [self](const JavaArgs&) {
        std::lock_guard lock(self->_mutex);
        return JavaValue(self->_androidId ? *self->_androidId : DerivedAndroidId());
    });
    methods.Define("UtilitiesGetGooglePlayAdvertisingId", {{}, JavaType::String()}, [self](const JavaArgs&) {
        std::lock_guard lock(self->_mutex);
        return JavaValue(self->_googlePlayAdvertisingId ? *self->_googlePlayAdvertisingId
                                                        : DerivedAdvertisingId());
    });
    methods.Define("UtilitiesGetAmazonAdvertisingId", {{}, JavaType::String()}, [self](const JavaArgs&) {
        std::lock_guard lock(self->_mutex);
        return self->_amazonAdvertisingId ? JavaValue(*self->_amazonAdvertisingId) : JavaValue();
    });
}

void FakeZkUtilities::SetMetaDataInt(const std::string& key, int value) {
    std::lock_guard lock(_mutex);
    _metaData[key] = value;
}

void FakeZkUtilities::SetAndroidId(std::optional<std::string> id) {
    std::lock_guard lock(_mutex);
    // std::nullopt brings the derived id back, while an empty string counts as set and is returned
    // as it is.
    _androidId = std::move(id);
}

void FakeZkUtilities::SetGooglePlayAdvertisingId(std::optional<std::string> id) {
    std::lock_guard lock(_mutex);
    _googlePlayAdvertisingId = std::move(id);
}

void FakeZkUtilities::SetAmazonAdvertisingId(std::optional<std::string> id) {
    std::lock_guard lock(_mutex);
    _amazonAdvertisingId = std::move(id);
}

}  // namespace engine
