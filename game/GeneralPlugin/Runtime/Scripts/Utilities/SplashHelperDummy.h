#pragma once

#include "game/GeneralPlugin/Runtime/Scripts/Utilities/ISplashHelper.h"

namespace Modules::General::Utilities {

// Every operation raises NotImplementedException; nothing makes one.
class SplashHelperDummy final : public ISplashHelper {
public:
    engine::Vector2 SplashSize() const override;
    std::shared_ptr<engine::Texture2D> LoadSplash() override;
    void UnloadSplash(const std::shared_ptr<engine::Texture2D>& texture) override;
};

}  // namespace Modules::General::Utilities
