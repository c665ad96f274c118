/*
 * Carries two independent on/off flags with plain getters and setters. Setting one does not touch
 * the other, and acting on them is left to the reader of the data.
 */
#pragma once

#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAbTestData.h"

namespace Modules::General::Abstraction {

// Remote switches: whether the application may run at all, and whether attribution starts.
class RemoteAvailabilityAbTestData : public IAbTestData {
public:
    bool IsApplicationEnabled() const noexcept { return isApplicationEnabled; }
    void SetIsApplicationEnabled(bool value) noexcept { isApplicationEnabled = value; }
    bool IsAppsflyerInitializationEnabled() const noexcept { return isAppsflyerInitializationEnabled; }
    void SetIsAppsflyerInitializationEnabled(bool value) noexcept {
        isAppsflyerInitializationEnabled = value;
    }

private:
    // Both flags start true, so an instance that nobody has filled in leaves everything on; only
    // an explicit false switches something off.
    bool isApplicationEnabled = true;
    bool isAppsflyerInitializationEnabled = true;
};

}  // namespace Modules::General::Abstraction

ENGINE_REGISTER_TYPE(Modules::General::Abstraction::RemoteAvailabilityAbTestData,
                     "Modules.General.Abstraction", "RemoteAvailabilityAbTestData",
                     Modules::General::Abstraction::IAbTestData);
