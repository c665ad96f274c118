/*
 * Gives default answers to which screens offer an interstitial: none for settings and gallery, yes
 * for the nine-chest one.
 */
#pragma once

#include "game/AdvertisingPlugin/Runtime/Scripts/AbTest/IInterstitialForPlacementsAbTestData.h"

namespace Modules::Advertising {

class DefaultInterstitialForPlacementsTestData : public IInterstitialForPlacementsAbTestData {
public:
    bool isNeedShowSettingsOpenInterstitials() const override { return settingsOpen; }
    bool isNeedShowSettingsCloseInterstitials() const override { return settingsClose; }
    bool isNeedShowGalleryOpenInterstitials() const override { return galleryOpen; }
    bool isNeedShowGalleryCloseInterstitials() const override { return galleryClose; }
    bool isNeedShow9ChestInterstitial() const override { return nineChest; }

    bool settingsOpen = false;
    bool settingsClose = false;
    bool galleryOpen = false;
    bool galleryClose = false;
    // AdvertisingManager asks this for the placement "9ChestInterstitial", which it builds on the
    // base without delay and level rules.
    bool nineChest = true;
};

}  // namespace Modules::Advertising
