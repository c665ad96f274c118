#pragma once

#include "game/Scripts/Game/TobbleModule/Parts/TobbleBodyPartsFlags.h"

namespace Game::TobbleModule {

class Tobble;

// A body-timeline marker that holds or releases the flagged parts of its character.
class TobbleBodyPartHoldMarker {
public:
    TobbleBodyPartsFlags Parts = TobbleBodyPartsFlags::None;
    bool Hold = true;

    // Every part the skeleton selects by Parts, in its order: Hold when Hold is set, else Unhold.
    // Flags that select no part (or a character without skeleton) do nothing.
    void Activate(Tobble& tobble) const;

    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("Parts", Parts);
        reader.Field("Hold", Hold);
    }
};

}  // namespace Game::TobbleModule
