/*
 * Gathers placement names as compile-time C strings in a struct with no state; they are plain
 * pointers, so compare them by content, since == on two of them compares addresses.
 */
#pragma once

namespace Modules::General::Abstraction {

// The placement names the SDK predefines.
struct AdPlacementType {
    static constexpr const char* GalleryOpen = "GalleryOpen";
    static constexpr const char* GalleryClose = "GalleryClose";
    static constexpr const char* SettingsOpen = "SettingsOpen";
    static constexpr const char* SettingsClose = "SettingsClose";
    static constexpr const char* Background = "Background";
    static constexpr const char* Inactivity = "Inactivity";
    static constexpr const char* BeforeResult = "BeforeResult";
    static constexpr const char* AfterResult = "AfterResult";
    static constexpr const char* InGameRestart = "InGameRestart";
    // Text and constant name differ here: a lookup by "NineChests" would not match this value.
    static constexpr const char* NineChests = "9ChestInterstitial";
    static constexpr const char* NextLevelSegment = "NextLevelSegment";
    static constexpr const char* DefaultPlacement = "Default";
    // The text has an underscore after "Default" and lacks the word "Placement", so it cannot be
    // derived from the constant's name.
    static constexpr const char* DefaultPlacementWithoutTimeAndMinLevelLimit =
        "Default_WithoutTimeAndMinLevelLimit";
    static constexpr const char* DefaultCrossPromoPlacement = "DefaultCrossPromo";
};

}  // namespace Modules::General::Abstraction
