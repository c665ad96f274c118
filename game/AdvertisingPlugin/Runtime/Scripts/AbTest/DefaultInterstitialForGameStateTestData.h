/*
 * Gives default answers to which game moments offer an interstitial: yes before the result, after
 * the background and after a segment, no after the result and on an in-game restart. The getters
 * read the fields at call time, so a changed field counts at once.
 */
#pragma once

#include "game/AdvertisingPlugin/Runtime/Scripts/AbTest/IInterstitialForGameStateAbTestData.h"

namespace Modules::Advertising {

class DefaultInterstitialForGameStateTestData : public IInterstitialForGameStateAbTestData {
public:
    bool isNeedShowInterstitialBeforeResult() const override { return beforeResult; }
    bool isNeedShowInterstitialAfterResult() const override { return afterResult; }
    bool isNeedShowInterstitialAfterBackground() const override { return afterBackground; }
    bool isNeedShowInterstitialAfterSegment() const override { return afterSegment; }
    bool isNeedShowInGameRestartInterstitial() const override { return inGameRestart; }

    bool beforeResult = true;
    bool afterResult = false;
    bool afterBackground = true;
    bool inGameRestart = false;
    bool afterSegment = true;
};

}  // namespace Modules::Advertising
