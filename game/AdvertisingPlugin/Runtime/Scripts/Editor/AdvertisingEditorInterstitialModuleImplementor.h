/*
 * Puts the interstitial format on top of EditorModule: the base's scheduled answer raises the
 * availability flag, a successful show lowers it, and showing hands the canvas the shared
 * countdown, this format's block and the answer callback.
 */
#pragma once

#include "game/AdvertisingPlugin/Runtime/Scripts/Editor/EditorModule.h"
#include "game/AdvertisingPlugin/Runtime/Scripts/Implementors/InterstitialModuleImplementor.h"

namespace Modules::Advertising {

// The simulator's interstitial: the canvas's full-screen placeholder, closable after its delay.
class AdvertisingEditorInterstitialModuleImplementor final
    : public EditorModule<InterstitialModuleImplementor> {
public:
    using EditorModule::EditorModule;

    bool IsInterstitialAvailable() const override { return available; }
    void SetIsInterstitialAvailable(bool value) override { available = value; }
    void ShowInterstitial(const std::string& placementName) override {
        // Availability is not tested here. With no canvas the call ends without a show answer.
        if (auto* canvas = AdvertisingEditorCanvas::Instance()) {
            canvas->ShowInterstitial(placementName, Settings()->EditorVideoSettings(), Block(), ShowAnswer());
        }
    }

protected:
    void SetAvailable(bool value) override { available = value; }

private:
    bool available = false;
};

}  // namespace Modules::Advertising
