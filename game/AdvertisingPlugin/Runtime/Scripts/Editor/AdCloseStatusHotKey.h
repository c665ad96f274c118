#pragma once

#include "engine/input/KeyCode.h"
#include "engine/storage/ContentReader.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/AdActionResultType.h"

namespace Modules::Advertising {

// A key that closes the simulated ad on screen with the given result.
struct AdCloseStatusHotKey {
    engine::KeyCode hotkey = engine::KeyCode::Escape;
    General::Abstraction::AdActionResultType closeResultType =
        General::Abstraction::AdActionResultType::Success;

    void ReadFields(engine::ContentReader& reader) {
        reader.Field("hotkey", hotkey);
        reader.Field("closeResultType", closeResultType);
    }
};

}  // namespace Modules::Advertising
