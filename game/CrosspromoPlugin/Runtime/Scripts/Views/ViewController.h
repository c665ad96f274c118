#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "game/CrosspromoPlugin/Runtime/Scripts/AdSources/AdContent.h"
#include "game/CrosspromoPlugin/Runtime/Scripts/Views/AdVideoPlayer.h"

namespace Modules::CrossPromo {

// The base of both cross-promotion views: the ad on screen, its video player, the store link and the
// one report of the ad's result.
class ViewController : public engine::Behaviour {
public:
    engine::Ref<AdVideoPlayer> videoPlayer;
    std::shared_ptr<IAdContent> AdContent;
    bool IsClicked = false;

    bool IsVideoExists() const;

    // Ends the ad: stops the player, reports the result (status Ok, watched when the clip ended or
    // 80 % of it played, clicked as recorded) to the ad's source, sends "ingameads", and lets the ad
    // go. Without an ad it does nothing and answers nothing.
    std::optional<AdImpressionResult> StopVideo();
    // Opens "market://details?id=" + the escaped store id, else the store URL; logs when neither.
    static void OpenStore(const std::string& storeId, const std::string& storeUrl);
    static std::string GetStoreUrl(const std::string& storeId);

    virtual void CloseAd(bool destroying) { (void)destroying; }

    void ListRefs(engine::RefVisitor& refs) override;

protected:
    ViewController() = default;
    ViewController(const ViewController& other) : Behaviour(other), videoPlayer(other.videoPlayer) {}
};

}  // namespace Modules::CrossPromo
