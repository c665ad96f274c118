/*
 * Names the stores that the ids, the product registration and the restore logic are chosen by,
 * with a text form of each for messages.
 */
#pragma once

namespace Modules::Store {

// The stores the purchasing package knows, with the numbers the settings asset stores.
enum class StoreKind {
    // The numbers are stored data: changing one would make existing entries point at another
    // store, so a new store needs an unused number.
    NotSpecified = 0,
    GooglePlay = 1,
    AmazonAppStore = 2,
    SamsungApps = 3,
    HuaweiAppGallery = 4,
    DistributionPortal = 5,
    MacAppStore = 6,
    AppleAppStore = 7,
    WindowsStore = 8,
    Fake = 9,
};

inline const char* StoreKindName(StoreKind kind) {
    switch (kind) {
        case StoreKind::NotSpecified:
            return "NotSpecified";
        case StoreKind::GooglePlay:
            return "GooglePlay";
        case StoreKind::AmazonAppStore:
            return "AmazonAppStore";
        case StoreKind::SamsungApps:
            return "SamsungApps";
        case StoreKind::HuaweiAppGallery:
            return "HuaweiAppGallery";
        case StoreKind::DistributionPortal:
            return "DistributionPortal";
        case StoreKind::MacAppStore:
            return "MacAppStore";
        case StoreKind::AppleAppStore:
            return "AppleAppStore";
        case StoreKind::WindowsStore:
            return "WindowsStore";
        case StoreKind::Fake:
            return "Fake";
    }
    // Reached only by a number outside the enum, for instance one cast from bad data.
    return "Unknown";
}

}  // namespace Modules::Store
