#pragma once

#include <memory>
#include <string>

#include "engine/scene/Ref.h"
#include "game/Scripts/Ui/Components/TemplatesDataComponent.h"
#include "game/Scripts/Ui/Screens/Menu/ITab.h"
#include "game/Scripts/Ui/Screens/Menu/Tabs/AnimatedTab.h"
#include "game/Scripts/Ui/UiManager/EffectGuiBehaviour.h"
#include "game/Scripts/Ui/UiNotificationPins/BankNotificationPin.h"

namespace Ui::Screens::Menu::Tabs {

// A bank: holds the coin or the gem strip (by its sub-tab type name) around its own element, and
// marks that bank as seen when it is built.
class BankTab final : public UiManager::EffectGuiBehaviour, public ITab {
public:
    static constexpr const char* BankSoftCurrencyTabName = "BankSoftCurrencyTab";
    static constexpr const char* BankHardCurrencyTabName = "BankHardCurrencyTab";

    BankTab(engine::GameObject* element, std::string subTab_);

    void Setup(Components::TemplatesDataComponent* templatesDataComponent_,
               std::shared_ptr<UiNotificationPins::BankNotificationPin> bankNotificationPin_);
    void Create() override;
    // Drops the held strip, then the tab; once only.
    void Drop() override;

    // The held strip's (the strip's title before it is built).
    std::string Name() const override;
    Basement::ZuvekFramework::Futures::IFuturePtr FadeIn() override;
    Basement::ZuvekFramework::Futures::IFuturePtr FadeOut() override;
    // Another bank tab of the same sub-tab.
    bool IsEqual(const ITab& other) const override;
    std::string TypeName() const override { return "BankTab"; }

    const std::string& subTab() const { return _subTab; }
    AnimatedTab* CurrentStrip() const { return currentTab.get(); }

private:
    std::string _subTab;
    engine::Ref<Components::TemplatesDataComponent> templatesDataComponent;
    std::shared_ptr<AnimatedTab> currentTab;
    std::shared_ptr<UiNotificationPins::BankNotificationPin> bankNotificationPin;
    bool tabDropped = false;
};

}  // namespace Ui::Screens::Menu::Tabs
