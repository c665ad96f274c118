/*
 * Computes where a simulated banner sits on the screen. Layout picks the base size, scales it by
 * the device density, anchors it to an edge or corner and shifts it inwards by half its size, then
 * adds the home-button and notch areas. An area that is switched off counts as 0, so the
 * arithmetic needs no separate case for it.
 */
#include "game/AdvertisingPlugin/Runtime/Scripts/Editor/CustomBannerSettings.h"

#include <cmath>

namespace Modules::Advertising {

CustomBannerSettings::CustomBannerSettings(BannerSizeType size, BannerPosition at, engine::Vector2 customSize,
                                           bool notch, float notchSize, bool homeButton, float homeButtonSize,
                                           DeviceDPI device, int customDpi)
    : sizeType(size),
      position(at),
      customBannerSize(customSize),
      useNotchArea(notch),
      notchAreaSize(notchSize),
      useHomeButtonArea(homeButton),
      homeButtonAreaSize(homeButtonSize),
      currentDeviceDPI(device),
      customDeviceDPI(customDpi) {}

int CustomBannerSettings::CurrentDeviceDPI() const noexcept {
    // The number behind Custom is only a marker and is not used as a density. None and Custom both
    // take the custom value, and 0 there falls back to IphoneX, which is 463.
    if (currentDeviceDPI == DeviceDPI::None || currentDeviceDPI == DeviceDPI::Custom) {
        return customDeviceDPI != 0 ? customDeviceDPI : static_cast<int>(DeviceDPI::IphoneX);
    }
    return static_cast<int>(currentDeviceDPI);
}

BannerViewSettings CustomBannerSettings::Layout(engine::ScreenOrientation orientation) const {
    engine::Vector2 base{0.0F, 0.0F};
    switch (sizeType) {
        case BannerSizeType::BannerType_320x50:
            base = {320.0F, 50.0F};
            break;
        case BannerSizeType::BannerType_300x250:
            base = {300.0F, 250.0F};
            break;
        case BannerSizeType::BannerType_728x90:
            base = {728.0F, 90.0F};
            break;
        case BannerSizeType::BannerType_160x600:
            base = {160.0F, 600.0F};
            break;
        case BannerSizeType::BannerType_Custom:
            // A custom size is given at 160 dpi like the fixed ones, and is scaled below in the
            // same way.
            base = customBannerSize;
            break;
    }
    // Whole multiples of the 160-dpi size, halves to the even one (400 dpi gives 2).
    const float scale = std::nearbyint(static_cast<float>(CurrentDeviceDPI()) / 160.0F);
    // On an IphoneX, 463 / 160 is about 2.89 and rounds to 3, so 320x50 becomes 960x150. A custom
    // density must be above 80 to give a visible banner, as 80 / 160 rounds to 0.
    const float width = base.x * scale;
    const float height = base.y * scale;
    const float home = HomeButtonAreaSize();

    BannerViewSettings layout{{width, height}, {0.0F, 0.0F}, {0.0F, 0.0F}};
    // The offset runs from the anchor to the banner's centre, so half the size keeps the banner
    // inside the screen: negative from the top and right edges, positive from the bottom and left
    // ones.
    switch (position) {
        case BannerPosition::Top:
            layout.anchor = {0.5F, 1.0F};
            layout.positionShift = {0.0F, -height / 2.0F};
            break;
        case BannerPosition::Bottom:
            layout.anchor = {0.5F, 0.0F};
            // The home-button area lifts all three bottom positions in every orientation. A banner
            // 150 high with the default area of 44 gets 75 + 44 = 119.
            layout.positionShift = {0.0F, height / 2.0F + home};
            break;
        case BannerPosition::TopLeft:
            layout.anchor = {0.0F, 1.0F};
            layout.positionShift = {width / 2.0F, -height / 2.0F};
            break;
        case BannerPosition::TopRight:
            layout.anchor = {1.0F, 1.0F};
            layout.positionShift = {-width / 2.0F, -height / 2.0F};
            break;
        case BannerPosition::BottomLeft:
            layout.anchor = {0.0F, 0.0F};
            layout.positionShift = {width / 2.0F, height / 2.0F + home};
            break;
        case BannerPosition::BottomRight:
            layout.anchor = {1.0F, 0.0F};
            layout.positionShift = {-width / 2.0F, height / 2.0F + home};
            break;
    }

    // The notch turns with the device, so at most one side is affected: top, bottom, right or left
    // in the order of the branches below. Centred banners stay unshifted in both landscape
    // orientations.
    const float notch = NotchAreaSize();
    const bool top = position == BannerPosition::Top || position == BannerPosition::TopLeft ||
                     position == BannerPosition::TopRight;
    const bool bottom = position == BannerPosition::Bottom || position == BannerPosition::BottomLeft ||
                        position == BannerPosition::BottomRight;
    const bool right = position == BannerPosition::TopRight || position == BannerPosition::BottomRight;
    const bool left = position == BannerPosition::TopLeft || position == BannerPosition::BottomLeft;
    if (orientation == engine::ScreenOrientation::Portrait && top) {
        // A Top banner 150 high with the default notch of 63 goes from -75 to -138.
        layout.positionShift.y -= notch;
    } else if (orientation == engine::ScreenOrientation::PortraitUpsideDown && bottom) {
        // Here the notch comes on top of the home-button area: 75 + 44 + 63 = 182 for the same
        // height.
        layout.positionShift.y += notch;
    } else if (orientation == engine::ScreenOrientation::LandscapeLeft && right) {
        layout.positionShift.x -= notch;
    } else if (orientation == engine::ScreenOrientation::LandscapeRight && left) {
        layout.positionShift.x += notch;
    }
    return layout;
}

void CustomBannerSettings::ReadFields(engine::ContentReader& reader) {
    // The base block reads its shared fields before the banner's own.
    AdModuleSettings::ReadFields(reader);
    reader.Field("sizeType", sizeType);
    reader.Field("position", position);
    reader.Field("customBannerSize", customBannerSize);
    reader.Field("useNotchArea", useNotchArea);
    reader.Field("notchAreaSize", notchAreaSize);
    reader.Field("useHomeButtonArea", useHomeButtonArea);
    reader.Field("homeButtonAreaSize", homeButtonAreaSize);
    reader.Field("currentDeviceDPI", currentDeviceDPI);
    reader.Field("customDeviceDPI", customDeviceDPI);
}

}  // namespace Modules::Advertising
