#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Delegate.h"
#include "engine/base/Event.h"
#include "engine/scene/ComponentT.h"
#include "game/AdvertisingPlugin/Runtime/Scripts/Editor/AdCloseStatusHotKey.h"
#include "game/AdvertisingPlugin/Runtime/Scripts/Editor/AdModuleSettings.h"
#include "game/AdvertisingPlugin/Runtime/Scripts/Editor/CustomBannerSettings.h"
#include "game/AdvertisingPlugin/Runtime/Scripts/Editor/SimpleTimer.h"
#include "game/AdvertisingPlugin/Runtime/Scripts/Editor/VideoSettings.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/AdActionResultType.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/AdModule.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace Modules::Advertising {

class BannerView;

// The ad simulator's screen, made from the template "AdvertisingEditorCanvas" on first use: a
// full-screen placeholder with the format, the countdown and the placement, its close button, and a
// banner placeholder. The countdown decides the close result (Success once it reached 0, else
// Skip); the format's hot keys close with their own result. Every close is announced at the
// scheduler's next pass through OnEditorAdHide. Main thread only.
class AdvertisingEditorCanvas final : public engine::ComponentT<AdvertisingEditorCanvas> {
public:
    using AdModule = General::Abstraction::AdModule;
    using Result = General::Abstraction::AdActionResultType;
    using ShowCallback = std::function<void(Result, int delay, const std::string& errorDescription,
                                            const std::string& adIdentifier)>;

    static constexpr const char* TemplatePath = "AdvertisingEditorCanvas";

    // (format, result) of every closed ad.
    static engine::Event<AdModule, Result>& OnEditorAdHide();
    // The live canvas, made from the template when there is none.
    static AdvertisingEditorCanvas* Instance();
    // The template's builder (registered by Instance when missing).
    static void BuildTemplate(engine::GameObject& root);

    AdvertisingEditorCanvas() = default;
    AdvertisingEditorCanvas(const AdvertisingEditorCanvas& other);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    void ShowBanner(const std::string& placementName, const CustomBannerSettings& bannerSettings,
                    ShowCallback showCallback);
    void ShowInterstitial(const std::string& placementName, const VideoSettings& videoSettings,
                          const AdModuleSettings& moduleSettings, ShowCallback showCallback);
    void ShowRewardedVideo(const std::string& placementName, const VideoSettings& videoSettings,
                           const AdModuleSettings& moduleSettings, ShowCallback showCallback);
    void HideAdView(AdModule module, Result resultStatus);
    void ChangeCloseButtonActivity(bool isActive);
    bool IsAdModuleShowing(AdModule module) const;
    void CloseButton_OnClick();

    const SimpleTimer& Countdown() const noexcept { return timer; }
    engine::Button* CloseButton() const;
    engine::GameObject* FullScreenAdView() const;
    engine::Text* FullScreenAdText() const;
    engine::Text* TimerText() const;
    engine::Text* PlacementText() const;
    BannerView* Banner() const;

private:
    void ShowFullScreen(AdModule module, const std::string& name, const std::string& placementName,
                        const VideoSettings& videoSettings, const AdModuleSettings& moduleSettings,
                        ShowCallback showCallback);
    void AnswerShow(ShowCallback showCallback);
    void CheckHotKeys();

    SimpleTimer timer;
    SimpleTimer interstitialCloseButtonTimer;
    AdModule currentModule = AdModule::None;
    std::map<AdModule, std::vector<AdCloseStatusHotKey>> moduleHotKeys;
    bool shouldTimersUseUnscaledDeltaTime = false;
    engine::Delegate<void()> clickHandler;
};

}  // namespace Modules::Advertising
