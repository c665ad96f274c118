#pragma once

#include "engine/anim/timeline/INotification.h"
#include "engine/anim/timeline/Marker.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleBodyPartsFlags.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Common/ITobbleSelfHandleMarker.h"

namespace Game::TobbleModule {

// A body-timeline marker that welds or unwelds the flagged parts of its character.
class TobbleBodyWeldUnweldMarker : public engine::Marker,
                                   public engine::INotification,
                                   public Qel::Game::TobbleTimeline::ITobbleSelfHandleMarker {
public:
    TobbleBodyPartsFlags Parts = TobbleBodyPartsFlags::None;
    bool Weld = true;

    // Every part the skeleton selects by Parts, in its order: Weld when Weld is set, else Unweld.
    // Flags that select no part (or a character without skeleton) do nothing.
    void Activate(Tobble& tobble) override;

    engine::PropertyName Id() const override { return engine::PropertyName(); }

    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("Parts", Parts);
        reader.Field("Weld", Weld);
    }
};

}  // namespace Game::TobbleModule
