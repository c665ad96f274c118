/*
 * Implements ISplashHelper without supporting any of it: each of the three operations throws at
 * once, so a caller gets neither a size nor a texture.
 */
#include "game/GeneralPlugin/Runtime/Scripts/Utilities/SplashHelperDummy.h"

#include "engine/base/Exceptions.h"

namespace Modules::General::Utilities {

engine::Vector2 SplashHelperDummy::SplashSize() const {
    throw engine::NotImplementedException();
}

std::shared_ptr<engine::Texture2D> SplashHelperDummy::LoadSplash() {
    throw engine::NotImplementedException();
}

void SplashHelperDummy::UnloadSplash(const std::shared_ptr<engine::Texture2D>&) {
    throw engine::NotImplementedException();
}

}  // namespace Modules::General::Utilities
