#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/async/CancellationTokenSource.h"
#include "engine/async/Task.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/CrosspromoPlugin/Runtime/Scripts/AbTest/InGamePlacementData.h"
#include "game/CrosspromoPlugin/Runtime/Scripts/AdSources/AdSources.h"
#include "game/CrosspromoPlugin/Runtime/Scripts/Service/CrossPromoService.h"
#include "game/CrosspromoPlugin/Runtime/Scripts/Views/ViewController.h"

namespace Modules::CrossPromo {

enum class InGameVideoViewStatus {
    NoAdAvailable = 0,
    WaitingForAdAvailable = 1,
    PreparingVideoPlayer = 2,
    Ready = 3,
    Failed = 4,
    Playing = 5
};

// The small promotion window inside one of the game's screens, standing for one placement: when its
// screen becomes active and the player may see it, it takes the in-game video source's prepared ad,
// lays itself out from the placement's remote settings, plays the video and opens the store on a
// tap; it reports the ad's result when its screen goes away, and prepares the next 100 ms after a
// failed video.
class InGameVideoViewController final : public engine::ComponentT<InGameVideoViewController, ViewController> {
public:
    static constexpr int RetryPreparationMilliseconds = 100;
    static constexpr int SourcePollMilliseconds = 100;
    static constexpr int AdPollMilliseconds = 250;

    InGameVideoViewController() = default;
    InGameVideoViewController(const InGameVideoViewController& other);
    InGameVideoViewController& operator=(const InGameVideoViewController&) = delete;

    engine::Event<InGameVideoViewController&, bool> OnVisibilityChanged;
    engine::Event<InGameVideoViewController&> AdReady;
    engine::Event<InGameVideoViewController&> AdStarted;
    engine::Event<InGameVideoViewController&> AdClicked;
    engine::Event<InGameVideoViewController&, AdImpressionResult> AdClosed;

    engine::Ref<engine::GameObject> preloader;
    engine::Ref<engine::RectTransform> view;
    engine::Ref<engine::RectTransform> header;
    engine::Ref<engine::RectTransform> content;
    engine::Ref<engine::RectTransform> footer;
    engine::Ref<engine::RectTransform> playButtonTransform;
    engine::Ref<engine::Image> background;
    engine::Ref<engine::Image> headerBack;
    engine::Ref<engine::Image> footerBack;
    engine::Ref<engine::Image> buttonImage;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> appNameText;
    engine::Ref<engine::Text> playButtonText;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Button> playButton;
    Placement placement = Placement::MainMenu;
    bool IsVisible = true;

    InGameVideoViewStatus Status() const noexcept { return status; }
    std::shared_ptr<InGameVideoAdContent> Content() const;
    std::shared_ptr<CrossPromoService> PromoService() const { return CrossPromoService::Instance(); }
    std::shared_ptr<InGameVideoAdSource> AdSource();
    bool IsReady() const noexcept { return status == InGameVideoViewStatus::Ready; }
    bool IsPlaying() const noexcept { return status == InGameVideoViewStatus::Playing; }
    bool IsInPlacement() const;
    bool IsAdAvailable();
    bool IsAdByGameSettingsAvailable() const;
    bool IsCanShow() const;

    void Play();
    void Prepare();
    void PrepareAd(int preDelay, engine::CancellationToken token);
    void ShowAndPlay();
    void CloseAd(bool destroying) override;
    void ChangeVisibility(bool visible);

    // The text as an HTML colour; transparent black, logged, when it is none.
    static engine::Color ConvertToColor(const std::string& text);
    static void SetTextData(engine::Text& text, const CrossPromoTextData& data);

    void OnEnable() override;
    void OnDisable() override;
    void ListRefs(engine::RefVisitor& refs) override;

private:
    static engine::Task<> PrepareAdAsync(InGameVideoViewController* self, int preDelay,
                                         engine::CancellationToken token);
    void LayOut();
    void OnStoreTap();
    void OnVideoPrepared(AdVideoPlayer& player);
    void OnVideoError(AdVideoPlayer& player, const std::string& message);
    void Route(bool on);

    std::shared_ptr<InGameVideoAdSource> adSource;
    std::optional<engine::CancellationTokenSource> prepareAdCancellation;
    std::optional<engine::Task<>> prepareAdTask;
    InGameVideoViewStatus status = InGameVideoViewStatus::NoAdAvailable;
    bool isPlayInvoked = false;
    // Cleared when the component goes, so posted events find nothing to raise.
    std::shared_ptr<InGameVideoViewController*> self = std::make_shared<InGameVideoViewController*>(this);
};

}  // namespace Modules::CrossPromo
