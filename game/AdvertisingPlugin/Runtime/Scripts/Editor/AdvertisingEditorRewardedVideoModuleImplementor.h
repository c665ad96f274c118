/*
 * Puts the rewarded-video format on top of EditorModule, which supplies the delayed load answers
 * and the relayed close; what is added here is the flag itself and the call that opens the
 * placeholder on the canvas.
 */
#pragma once

#include "game/AdvertisingPlugin/Runtime/Scripts/Editor/EditorModule.h"
#include "game/AdvertisingPlugin/Runtime/Scripts/Implementors/RewardedVideoModuleImplementor.h"

namespace Modules::Advertising {

// The simulator's rewarded video: the canvas's full-screen placeholder with its close button at once.
class AdvertisingEditorRewardedVideoModuleImplementor final
    : public EditorModule<RewardedVideoModuleImplementor> {
public:
    using EditorModule::EditorModule;

    bool IsVideoAvailable() const override { return available; }
    void SetIsVideoAvailable(bool value) override { available = value; }
    void ShowVideo(const std::string& placementName) override {
        if (auto* canvas = AdvertisingEditorCanvas::Instance()) {
            canvas->ShowRewardedVideo(placementName, Settings()->EditorVideoSettings(), Block(),
                                      ShowAnswer());
        }
    }

protected:
    // The base template writes the flag through this hook: true when a load answer comes due,
    // false when a show succeeds.
    void SetAvailable(bool value) override { available = value; }

private:
    bool available = false;
};

}  // namespace Modules::Advertising
