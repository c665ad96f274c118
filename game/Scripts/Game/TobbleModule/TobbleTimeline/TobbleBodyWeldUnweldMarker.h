#pragma once

#include "game/Scripts/Game/TobbleModule/Parts/TobbleBodyPartsFlags.h"

namespace Game::TobbleModule {

class Tobble;

// A body-timeline marker that welds or unwelds the flagged parts of its character.
class TobbleBodyWeldUnweldMarker {
public:
    TobbleBodyPartsFlags Parts = TobbleBodyPartsFlags::None;
    bool Weld = true;

    // Every part the skeleton selects by Parts, in its order: Weld when Weld is set, else Unweld.
    // Flags that select no part (or a character without skeleton) do nothing.
    void Activate(Tobble& tobble) const;

    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("Parts", Parts);
        reader.Field("Weld", Weld);
    }
};

}  // namespace Game::TobbleModule
