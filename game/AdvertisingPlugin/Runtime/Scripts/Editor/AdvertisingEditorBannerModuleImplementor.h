/*
 * Stands in for a banner service by drawing on the shared simulator canvas. Availability is a
 * plain flag that showing and hiding leave unchanged.
 */
#pragma once

#include "game/AdvertisingPlugin/Runtime/Scripts/Editor/EditorModule.h"
#include "game/AdvertisingPlugin/Runtime/Scripts/Implementors/BannerModuleImplementor.h"

namespace Modules::Advertising {

// The simulator's banner: the canvas's banner placeholder, laid out by the banner block.
class AdvertisingEditorBannerModuleImplementor final : public EditorModule<BannerModuleImplementor> {
public:
    using EditorModule::EditorModule;

    bool IsBannerAvailable() const override { return available; }
    void SetIsBannerAvailable(bool value) override { available = value; }
    void ShowBanner(const std::string& placementName) override {
        // Without a canvas nothing is drawn and the canvas gets no callback to answer.
        if (auto* canvas = AdvertisingEditorCanvas::Instance()) {
            canvas->ShowBanner(placementName, Settings()->EditorBannerSettings(), ShowAnswer());
        }
    }
    void HideBanner() override {
        // The result passed here reaches listeners through the canvas's hide event, not through a
        // return value.
        if (auto* canvas = AdvertisingEditorCanvas::Instance()) {
            canvas->HideAdView(AdModule::Banner, Result::Success);
        }
    }

protected:
    // Writes the same flag as the public setter, so the last write from either one counts.
    void SetAvailable(bool value) override { available = value; }

private:
    bool available = false;
};

}  // namespace Modules::Advertising
