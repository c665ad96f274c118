#pragma once

#include <string>

#include "engine/scene/Ref.h"
#include "game/Scripts/Ui/Components/TemplatesDataComponent.h"
#include "game/Scripts/Ui/Screens/Menu/Tabs/AnimatedTab.h"

namespace Ui::Screens::Menu::Tabs {

// The strip of the coin packs of the bank record, in its order.
class BankSoftCurrencyTab final : public AnimatedTab {
public:
    static constexpr const char* TabName = "BANK OF COINS";
    static constexpr const char* CardKey = "BankSoftCurrencyCard";
    // Named beside the coin cards; the strip never builds one.
    static constexpr const char* FreeHardCurrencyCardKey = "BankFreeHardCurrencyCard";

    BankSoftCurrencyTab(engine::GameObject* element,
                        Components::TemplatesDataComponent* templatesDataComponent_);

    void Create() override;
    std::string Name() const override { return TabName; }
    bool IsEqual(const ITab& other) const override;
    std::string TypeName() const override { return "BankSoftCurrencyTab"; }

private:
    engine::Ref<Components::TemplatesDataComponent> templatesDataComponent;
};

}  // namespace Ui::Screens::Menu::Tabs
