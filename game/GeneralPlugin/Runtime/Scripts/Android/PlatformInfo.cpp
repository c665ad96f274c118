/*
 * Translates the engine's store target into the SDK's enumeration by name, so the two need not
 * share numbers.
 */
#include "game/GeneralPlugin/Runtime/Scripts/Android/PlatformInfo.h"

#include "engine/scene/Application.h"

namespace Modules::General {

General::AndroidTarget PlatformInfo::AndroidTarget() noexcept {
    switch (engine::Application::Store()) {
        case engine::StoreTarget::GooglePlay:
            // General:: is needed because the method of the same name hides the enumeration inside
            // the class.
            return General::AndroidTarget::GooglePlay;
        case engine::StoreTarget::Amazon:
            return General::AndroidTarget::Amazon;
        case engine::StoreTarget::Samsung:
            return General::AndroidTarget::Samsung;
        case engine::StoreTarget::Huawei:
            return General::AndroidTarget::Huawei;
        case engine::StoreTarget::None:
            break;
    }
    return General::AndroidTarget::None;
}

}  // namespace Modules::General
