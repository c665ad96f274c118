#pragma once

#include <string>

#include "game/Scripts/Basement/ZuvekFramework/Futures/IFuture.h"

namespace Ui::Screens::Menu {

// The contract of every tab of the menu. Every tab is also a window (EffectGuiBehaviour) around a
// content element of the menu, so the menu creates and drops it directly.
class ITab {
public:
    virtual ~ITab() = default;

    // The text of the menu's title while the tab is current.
    virtual std::string Name() const = 0;
    // A not yet started future sliding the tab's cards in.
    virtual Basement::ZuvekFramework::Futures::IFuturePtr FadeIn() = 0;
    // A not yet started future sliding the tab's cards out.
    virtual Basement::ZuvekFramework::Futures::IFuturePtr FadeOut() = 0;
    // Whether switching from this tab to the other would show the same thing.
    virtual bool IsEqual(const ITab& other) const = 0;
    // The tab's class name ("WeaponsTab", "BankTab", ...): what the menu's back stack keeps.
    virtual std::string TypeName() const = 0;
};

}  // namespace Ui::Screens::Menu
