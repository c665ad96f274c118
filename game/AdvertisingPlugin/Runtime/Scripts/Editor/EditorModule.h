#pragma once

#include <memory>
#include <string>

#include "engine/base/Delegate.h"
#include "game/AdvertisingPlugin/Runtime/Scripts/Editor/AdvertisingEditorCanvas.h"
#include "game/AdvertisingPlugin/Runtime/Scripts/Editor/AdvertisingEditorSettings.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAdvertisingService.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/Scheduler.h"

namespace Modules::Advertising {

// What the simulator's three formats share: the availability flag, an answer "loaded" a number of
// whole seconds (scaled time) after the start and after every close, and the close of its own
// format relayed from the canvas. `Base` is the format's module implementor base.
template <class Base>
class EditorModule : public Base {
public:
    using Result = General::Abstraction::AdActionResultType;

    EditorModule(General::Abstraction::IAdvertisingService* service,
                 std::shared_ptr<const AdvertisingEditorSettings> editorSettings)
        : Base(service), settings(std::move(editorSettings)) {
        hideHandler = AdvertisingEditorCanvas::OnEditorAdHide().Add(
            engine::Delegate<void(General::Abstraction::AdModule, Result)>(
                [this](General::Abstraction::AdModule module, Result result) {
                    OnEditorAdHide(module, result);
                }));
    }
    ~EditorModule() override {
        AdvertisingEditorCanvas::OnEditorAdHide().Remove(hideHandler);
        if (const auto scheduler = General::Scheduler::InstanceIfExist()) {
            scheduler->UnscheduleAllMethodForTarget(this);
        }
    }
    EditorModule(const EditorModule&) = delete;
    EditorModule& operator=(const EditorModule&) = delete;

    // Answers "loaded" after the block's first-load delay.
    void Initialize() { ScheduleAnswer(Block().FirstLoadDelay()); }

protected:
    const AdModuleSettings& Block() const { return *settings->ModuleSettings(this->Module()); }
    const std::shared_ptr<const AdvertisingEditorSettings>& Settings() const noexcept { return settings; }
    virtual void SetAvailable(bool value) = 0;

    // The show callback handed to the canvas: a successful show takes the ad.
    AdvertisingEditorCanvas::ShowCallback ShowAnswer() {
        return [this](Result result, int delay, const std::string& error, const std::string& adIdentifier) {
            if (result == Result::Success) {
                SetAvailable(false);
            }
            this->Invoke_OnAdShow(result, delay, error, adIdentifier);
        };
    }

private:
    void ScheduleAnswer(int seconds) {
        General::Scheduler::Instance()->CallMethodWithDelay(
            this,
            [this, seconds] {
                SetAvailable(true);
                this->Invoke_OnAdRespond(seconds, Result::Success, std::string(), std::string(),
                                         std::string());
            },
            static_cast<float>(seconds), false);
    }
    void OnEditorAdHide(General::Abstraction::AdModule module, Result result) {
        if (module != this->Module()) {
            return;
        }
        this->Invoke_OnAdHide(result, std::string(), "adIdentifier");
        ScheduleAnswer(Block().ReloadDelay());
    }

    std::shared_ptr<const AdvertisingEditorSettings> settings;
    engine::Delegate<void(General::Abstraction::AdModule, Result)> hideHandler;
};

}  // namespace Modules::Advertising
