#pragma once

#include "engine/anim/timeline/INotification.h"
#include "engine/anim/timeline/Marker.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleBodyPartsFlags.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Common/ITobbleSelfHandleMarker.h"

namespace Game::TobbleModule {

// A body-timeline marker that holds or releases the flagged parts of its character.
class TobbleBodyPartHoldMarker : public engine::Marker,
                                 public engine::INotification,
                                 public Qel::Game::TobbleTimeline::ITobbleSelfHandleMarker {
public:
    TobbleBodyPartsFlags Parts = TobbleBodyPartsFlags::None;
    bool Hold = true;

    // Every part the skeleton selects by Parts, in its order: Hold when Hold is set, else Unhold.
    // Flags that select no part (or a character without skeleton) do nothing.
    void Activate(Tobble& tobble) override;

    engine::PropertyName Id() const override { return engine::PropertyName(); }

    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("Parts", Parts);
        reader.Field("Hold", Hold);
    }
};

}  // namespace Game::TobbleModule
