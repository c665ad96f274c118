#pragma once

#include <memory>

#include "engine/math/Rect.h"
#include "engine/platform/debug/IDebugOptionsConsole.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/_Base/DroppableItemBase.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/IFuture.h"
#include "game/Scripts/Game/Cheats/CheatOptions.h"

namespace Game::Cheats {

// Registers the cheat options with the debug-options console, pins the build type to its strip and,
// half a second after the strip is made, hides the strip's label and background so that the build
// text stands alone. Drop takes it all back (once), the pending tidy included.
class DebugManager : public Basement::ZuvekFramework::AppEngine::DroppableItemBase {
public:
    static constexpr float TidyDelay = 0.5f;

    explicit DebugManager(std::shared_ptr<engine::IDebugOptionsConsole> console);
    ~DebugManager() override;

    void Initialize();
    void Drop() override;

    const std::shared_ptr<CheatOptions>& cheatOptions() const { return _cheatOptions; }

private:
    void OnPinnedUiCreate(const engine::Rect& strip);

    std::shared_ptr<engine::IDebugOptionsConsole> console;
    std::shared_ptr<CheatOptions> _cheatOptions;
    engine::Delegate<void(const engine::Rect&)> stripHandler;
    Basement::ZuvekFramework::Futures::IFuturePtr tidy;
};

}  // namespace Game::Cheats
