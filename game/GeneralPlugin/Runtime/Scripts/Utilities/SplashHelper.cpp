/*
 * Passes splash calls on to one lazily made SplashHelperAndroid, which is kept because LoadSplash
 * leaves its computed size there for a later SplashSize call.
 */
#include "game/GeneralPlugin/Runtime/Scripts/Utilities/SplashHelper.h"

#include "game/GeneralPlugin/Runtime/Scripts/Utilities/SplashHelperAndroid.h"

namespace Modules::General::Utilities {

// Const so that SplashSize can create the helper too; the mutable pointer allows it.
ISplashHelper& SplashHelper::Implementor() const {
    if (!splashHelperImplementor) {
        splashHelperImplementor = std::make_unique<SplashHelperAndroid>();
    }
    return *splashHelperImplementor;
}

engine::Vector2 SplashHelper::SplashSize() const {
    return Implementor().SplashSize();
}

std::shared_ptr<engine::Texture2D> SplashHelper::LoadSplash() {
    return Implementor().LoadSplash();
}

void SplashHelper::UnloadSplash(const std::shared_ptr<engine::Texture2D>& texture) {
    Implementor().UnloadSplash(texture);
}

}  // namespace Modules::General::Utilities
