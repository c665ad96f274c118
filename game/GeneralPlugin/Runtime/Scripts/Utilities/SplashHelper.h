#pragma once

#include <memory>

#include "game/GeneralPlugin/Runtime/Scripts/Utilities/ISplashHelper.h"

namespace Modules::General::Utilities {

// The splash loader the loading screen uses: forwards to a SplashHelperAndroid made on first use.
class SplashHelper final : public ISplashHelper {
public:
    engine::Vector2 SplashSize() const override;
    std::shared_ptr<engine::Texture2D> LoadSplash() override;
    void UnloadSplash(const std::shared_ptr<engine::Texture2D>& texture) override;

private:
    ISplashHelper& Implementor() const;

    mutable std::unique_ptr<ISplashHelper> splashHelperImplementor;
};

}  // namespace Modules::General::Utilities
