// Manifest bodies as the content server sends them: the whole input is one body. Only empty data
// raises ("Data is null or empty"); anything else gives a manifest or nothing, and a manifest that
// was read writes out as a stream that reads back to an equal manifest.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/runtime/Engine.h"
#include "fuzz/FuzzSupport.h"
#include "game/Scripts/AssetBundlesCode/Manifest.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    static engine::Engine engine;  // the debug-build flag its log lines ask for
    using AssetBundlesCode::Manifest;
    const std::span<const std::uint8_t> bytes(data, size);
    if (size == 0) {
        try {
            Manifest::Deserialize(bytes);
        } catch (const engine::ArgumentException& error) {
            FUZZ_CHECK(std::string(error.what()) == "Data is null or empty", "no data is named so");
            return 0;
        }
        FUZZ_CHECK(false, "no data raises");
    }
    const auto manifest = Manifest::Deserialize(bytes);
    if (manifest == nullptr) {
        return 0;
    }
    const auto again = Manifest::Deserialize(manifest->Serialize());
    FUZZ_CHECK(again != nullptr, "a manifest read writes a stream that reads back");
    FUZZ_CHECK(again->ToString() == manifest->ToString(), "the manifest read back is equal");
    FUZZ_CHECK(again->Serialize() == manifest->Serialize(), "and writes the same bytes");
    for (const std::string& name : manifest->GetAllAssetBundles()) {
        FUZZ_CHECK(manifest->GetAssetBundleSize(name) >= 0, "sizes are never negative");
        FUZZ_CHECK(again->GetAllDependencies(name) == manifest->GetAllDependencies(name),
                   "dependencies are kept");
    }
    return 0;
}
