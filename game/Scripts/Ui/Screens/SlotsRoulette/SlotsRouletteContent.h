#pragma once

#include "engine/scene/BoundEvent.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/RefVisitor.h"
#include "game/Scripts/Ui/Screens/SlotsRoulette/SlotsRouletteContentType.h"

namespace Ui::Screens::SlotsRoulette {

// One panel of the slot-machine screen. Panels switch by hiding the current one with the type of
// the next: Hide deactivates the panel and raises Hidden with that type, and the screen shows it.
class SlotsRouletteContent : public engine::ComponentT<SlotsRouletteContent> {
public:
    SlotsRouletteContent() = default;
    SlotsRouletteContent(const SlotsRouletteContent& other) : ComponentT(other), hidden(other.hidden) {}

    engine::BoundEvent<SlotsRouletteContentType>& Hidden() { return hidden; }

    // Activates the panel.
    virtual void Show();
    // Deactivates the panel, then raises Hidden with the next panel's type.
    virtual void Hide(SlotsRouletteContentType next);

    void ListRefs(engine::RefVisitor& refs) override {
        ComponentT::ListRefs(refs);
        refs(hidden);
    }

private:
    engine::BoundEvent<SlotsRouletteContentType> hidden;
};

}  // namespace Ui::Screens::SlotsRoulette
