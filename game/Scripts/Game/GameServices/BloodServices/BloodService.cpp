/*
 * Keeps an on/off flag per blood effect and applies a change to its target: the character's blood
 * goes to the BloodModel, the screen blood to an overlay popup. SwitchBlood is the entry for both,
 * and CanApplyBlood reads the flags back. Initialize takes the starting flag from the model, so
 * until it runs the character's blood counts as off unless it is switched on or bought.
 */
#include "game/Scripts/Game/GameServices/BloodServices/BloodService.h"

#include <exception>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Game/BusinessLogic/Base/IContextService.h"
#include "game/Scripts/Game/BusinessLogic/Models/BloodModel.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Ui/Popups/Effects/BloodEffect.h"

namespace Game::GameServices::BloodServices {

namespace {

using Ui::UiManager::WindowType;

std::shared_ptr<Ui::UiManager::IUiPopupManager> Popups() {
    const auto ui = GameServicesHub::UiService();
    return ui ? ui->PopupManager() : nullptr;
}

// Null both when no such popup is active and when the active one is of another class.
std::shared_ptr<Ui::Popups::Effects::BloodEffect> ActiveOverlay(
    const Ui::UiManager::IUiPopupManager& popups) {
    return std::dynamic_pointer_cast<Ui::Popups::Effects::BloodEffect>(
        popups.TryGetActivePopup(WindowType::BloodEffect));
}

}  // namespace

BloodService::BloodService() : bloodDictionary{{TobbleBloodKey, false}, {ScreenBloodSpotKey, false}} {}

std::shared_ptr<BusinessLogic::Models::BloodModel> BloodService::Model() {
    const auto context = Modules::General::Services::GetService<BusinessLogic::Base::IContextService>();
    return context ? context->GetChild<BusinessLogic::Models::BloodModel>("Blood") : nullptr;
}

void BloodService::Initialize() {
    bloodModel = Model();
    if (!bloodModel) {
        engine::Log::Warning(
            "[BloodService] IContextService is not registered; the character's blood stays off");
        return;
    }
    bloodDictionary[TobbleBloodKey] = bloodModel->IsActive();
}

void BloodService::SwitchBlood(const std::string& key, bool on) {
    // Written before the target is looked up, so the choice is kept even without a model or popup
    // manager. A key outside the two known ones is added here, and CanApplyBlood then answers for
    // it instead of throwing.
    bloodDictionary[key] = on;
    if (key == TobbleBloodKey) {
        if (bloodModel) {
            bloodModel->Activate(on);
        }
    } else if (key == ScreenBloodSpotKey) {
        ActivateBloodScreen(on);
    }
}

bool BloodService::CanApplyBlood(const std::string& key) const {
    const auto found = bloodDictionary.find(key);
    if (found == bloodDictionary.end()) {
        throw engine::KeyNotFoundException("The blood key '" + key + "' is not known");
    }
    return found->second;
}

bool BloodService::IsTobbleBloodActive() const {
    // at() finds the key because the constructor puts it in and nothing here erases entries.
    return bloodDictionary.at(TobbleBloodKey);
}

bool BloodService::IsTobbleBloodBought() const {
    // Looked up afresh instead of through bloodModel, so the answer does not depend on Initialize.
    const auto model = Model();
    return model && model->IsBought();
}

void BloodService::BuyTobbleBlood() {
    if (!bloodModel) {
        // Another try, for when Initialize found no model or has not run.
        bloodModel = Model();
    }
    if (bloodModel) {
        bloodModel->Buy();
    }
    bloodDictionary[TobbleBloodKey] = true;
}

void BloodService::ActivateBloodScreen(bool on) {
    const auto popups = Popups();
    if (!popups) {
        return;
    }
    auto overlay = ActiveOverlay(*popups);
    if (on) {
        if (!overlay) {
            // The overlay is decoration: a window manager that cannot make it must not stop the
            // caller (the spawn turns the screen blood on).
            try {
                popups->Show(WindowType::BloodEffect, WindowType::None, 0.0f);
            } catch (const std::exception& error) {
                engine::Log::Warning(std::string("[BloodService] the screen blood overlay did not open: ") +
                                     error.what());
                return;
            }
            // The popup is looked up again after Show; it can still be null, and then nothing
            // fades in.
            overlay = ActiveOverlay(*popups);
        }
        if (overlay) {
            overlay->FadeInBlood();
        }
    } else if (overlay) {
        // Turning off never opens a popup: without an active overlay nothing happens.
        overlay->FadeOutBlood();
    }
}

}  // namespace Game::GameServices::BloodServices
