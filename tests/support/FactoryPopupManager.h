#pragma once

#include <initializer_list>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/storage/AssetRef.h"
#include "game/Scripts/Ui/UiManager/EffectGuiBehaviour.h"
#include "game/Scripts/Ui/UiManager/IUiPopupManager.h"
#include "game/Scripts/Ui/UiManager/PopupMap.h"
#include "game/Scripts/Ui/UiManager/UiPopupsContainer.h"
#include "game/Scripts/Ui/UiManager/WindowType.h"

namespace TobbleTestSupport {

// A popup manager that builds its popups through the popup factory from the templates it was given
// (by window type), keeps the last one of each type as active, creates a popup on Show and records
// every show and hide; a hide closes the active popup of the type once it is tapable.
class FactoryPopupManager : public Ui::UiManager::IUiPopupManager {
public:
    using WindowType = Ui::UiManager::WindowType;
    using EffectGuiBehaviour = Ui::UiManager::EffectGuiBehaviour;

    explicit FactoryPopupManager(std::initializer_list<std::pair<WindowType, const char*>> templates) {
        for (const auto& [type, path] : templates) {
            container.popupsContainer.Set(type, engine::AssetRef<engine::GameObject>(path));
        }
    }

    using IUiPopupManager::Get;
    using IUiPopupManager::TryGetActivePopup;

    void Show(WindowType windowType, WindowType transition, float delay) override {
        ShowPopup(Get(windowType), transition, delay);
    }
    std::shared_ptr<EffectGuiBehaviour> Get(WindowType windowType) override {
        auto popup = Ui::UiManager::PopupMap::GetPopup(windowType, &container);
        active[windowType] = popup;
        return popup;
    }
    void ShowPopup(const std::shared_ptr<EffectGuiBehaviour>& popup, WindowType, float) override {
        shown.push_back(popup->Type());
        popup->Create();
    }
    void Hide(WindowType windowType) override {
        hides.push_back(windowType);
        const auto found = active.find(windowType);
        if (found != active.end() && found->second->IsTapable()) {
            found->second->Hide(true, false);
            active.erase(found);
        }
    }
    std::shared_ptr<EffectGuiBehaviour> TryGetActivePopup(WindowType windowType) const override {
        const auto found = active.find(windowType);
        return found == active.end() ? nullptr : found->second;
    }

    Ui::UiManager::UiPopupsContainer container;
    std::map<WindowType, std::shared_ptr<EffectGuiBehaviour>> active;
    std::vector<WindowType> shown;
    std::vector<WindowType> hides;
};

}  // namespace TobbleTestSupport
