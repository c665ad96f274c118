#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/OrderedDictionary.h"
#include "engine/bundles/BundleHash.h"
#include "game/Scripts/AssetBundlesCode/BundleDetails.h"

namespace AssetBundlesCode {

// The list of the downloadable bundles of one platform folder, as the content server publishes it:
// per bundle its file name, CRC, content hash, size and direct dependencies. Names compare as exact
// text; the map keeps the order in which the bundles were listed.
class Manifest {
public:
    using DetailsMap = engine::OrderedDictionary<std::string, CustomBundleDetails>;

    // Bounds on what a downloaded manifest may hold.
    static constexpr std::size_t MaxDependencyDepth = 64;

    Manifest() = default;

    void SetResults(const DetailsMap& results) { details = results; }
    // The map, or nothing for a manifest that never had one.
    const DetailsMap* Details() const { return details ? &*details : nullptr; }

    std::vector<std::string> GetAllAssetBundles() const;
    std::vector<std::string> GetAllAssetBundlesWithVariant() const { return {}; }
    bool ContainsBundle(std::string_view name) const;
    engine::BundleHash GetAssetBundleHash(std::string_view name) const;
    std::uint32_t GetAssetBundleCrc(std::string_view name) const;
    std::int64_t GetAssetBundleSize(std::string_view name) const;
    std::vector<std::string> GetAllDependencies(std::string_view name) const;
    std::vector<std::string> GetDirectDependencies(std::string_view name) const {
        return GetAllDependencies(name);
    }

    std::string AppendHash(std::string_view name) const;
    static std::string RemoveHash(std::string_view hashedName);

    std::string ToString() const;

    std::vector<std::uint8_t> Serialize() const;
    // Empty data raises ArgumentException "Data is null or empty". Data that is not a manifest of
    // ours, or breaks one of its rules (names, hash texts, sizes, duplicates, dependency cycles or
    // depth), is logged as an error and gives nothing; a well-formed graph of another root class
    // gives nothing silently.
    static std::shared_ptr<Manifest> Deserialize(std::span<const std::uint8_t> data);

    void OnBeforeSerialize();
    void OnAfterDeserialize();

    const std::optional<std::vector<std::string>>& Keys() const { return keys; }
    const std::optional<std::vector<CustomBundleDetails>>& Values() const { return values; }

private:
    const CustomBundleDetails* Find(std::string_view name) const;

    std::optional<DetailsMap> details;
    std::optional<std::vector<std::string>> keys;
    std::optional<std::vector<CustomBundleDetails>> values;
};

}  // namespace AssetBundlesCode
