#pragma once

#include <memory>
#include <string>

#include "engine/base/Event.h"
#include "engine/math/Rect.h"
#include "engine/platform/debug/DebugOption.h"

namespace engine {

// The in-game debug-options overlay: lists option containers by category, edits and runs their
// options, and pins single options to a strip over the game. Main thread only.
class IDebugOptionsConsole {
public:
    // Names of the pinned strip's label text and background image (scene objects under the strip).
    static constexpr const char* StripLabelTextName = "DebugStripLabel";
    static constexpr const char* StripBackgroundImageName = "DebugStripBackground";

    virtual ~IDebugOptionsConsole() = default;

    virtual void Start() = 0;
    virtual void AddOptionContainer(std::shared_ptr<IDebugOptionContainer> container) = 0;
    virtual void RemoveOptionContainer(const std::shared_ptr<IDebugOptionContainer>& container) = 0;
    // Pins an option of an added container by its member name; false when there is none.
    virtual bool PinOption(const std::string& memberName) = 0;
    virtual void UnpinOption(const std::string& memberName) = 0;

    // Raised with the strip's screen rectangle when the pinned strip is first built.
    Event<const Rect&> PinnedStripCreated;
};

}  // namespace engine
