#pragma once

#include "engine/math/Vector2.h"
#include "engine/render/Screen.h"
#include "game/AdvertisingPlugin/Runtime/Scripts/Editor/AdModuleSettings.h"

namespace Modules::Advertising {

enum class BannerSizeType {
    BannerType_320x50 = 0,
    BannerType_300x250 = 1,
    BannerType_728x90 = 2,
    BannerType_160x600 = 3,
    BannerType_Custom = 4
};

// Where the simulated banner sits on the screen.
enum class BannerPosition { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5 };

// Densities of the phones the banner can be laid out for; Custom (465) marks a density of one's own.
enum class DeviceDPI {
    None = 0,
    Iphone5 = 326,
    Iphone7Plus = 401,
    IphoneX = 463,
    IphoneXr = 324,
    IphoneXsMax = 456,
    SamsungS8 = 568,
    XiaomiRN5 = 403,
    Custom = 465
};

// The rectangle of a laid-out banner: its size and, around the anchor, its offset (points).
struct BannerViewSettings {
    engine::Vector2 size;
    engine::Vector2 anchor;
    engine::Vector2 positionShift;
};

// The simulator's banner block: size, position, the notch and home-button areas and the phone.
class CustomBannerSettings final : public AdModuleSettings {
public:
    CustomBannerSettings() = default;
    CustomBannerSettings(BannerSizeType sizeType, BannerPosition position, engine::Vector2 customBannerSize,
                         bool useNotchArea, float notchAreaSize, bool useHomeButtonArea,
                         float homeButtonAreaSize, DeviceDPI currentDeviceDPI, int customDeviceDPI);

    General::Abstraction::AdModule ModuleType() const override {
        return General::Abstraction::AdModule::Banner;
    }

    BannerSizeType SizeType() const noexcept { return sizeType; }
    BannerPosition Position() const noexcept { return position; }
    engine::Vector2 CustomBannerSize() const noexcept { return customBannerSize; }
    float NotchAreaSize() const noexcept { return useNotchArea ? notchAreaSize : 0.0F; }
    float HomeButtonAreaSize() const noexcept { return useHomeButtonArea ? homeButtonAreaSize : 0.0F; }
    // The density the banner is laid out for: the phone's, or for None and Custom the custom value
    // (IphoneX when that is 0).
    int CurrentDeviceDPI() const noexcept;

    // The banner's size, anchor and offset on a screen of the orientation.
    BannerViewSettings Layout(engine::ScreenOrientation orientation) const;

    void ReadFields(engine::ContentReader& reader);

private:
    BannerSizeType sizeType = BannerSizeType::BannerType_320x50;
    BannerPosition position = BannerPosition::Bottom;
    engine::Vector2 customBannerSize{0.0F, 0.0F};
    bool useNotchArea = true;
    float notchAreaSize = 63.0F;
    bool useHomeButtonArea = true;
    float homeButtonAreaSize = 44.0F;
    DeviceDPI currentDeviceDPI = DeviceDPI::IphoneX;
    int customDeviceDPI = 0;
};

}  // namespace Modules::Advertising
