#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/base/DateTime.h"
#include "engine/platform/purchasing/DesktopStore.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IServerTimeChecker.h"
#include "game/StorePlugin/Runtime/Scripts/StoreKind.h"

namespace Modules::Store {

// The store module's static helpers: which store this build sells through, the purchasing module
// (the desktop store here), the clock the subscription state follows and the fallback prices.
class StoreUtilities {
public:
    // The simulated store in the editor, Huawei AppGallery on a Huawei build, else the store of the
    // build's target. Tests replace it (the editor, Amazon and Apple branches run only that way).
    static StoreKind StoreType();
    static void SetStoreTypeOverride(std::optional<StoreKind> kind);
    // The build's store target as the store of the same number (NotSpecified for others).
    static StoreKind AndroidAppStoreType();

    // The store the manager talks to; the application installs it before the start-up queue runs.
    static std::shared_ptr<engine::purchasing::DesktopStore> PurchasingModule();
    static void SetPurchasingModule(std::shared_ptr<engine::purchasing::DesktopStore> store);

    static std::shared_ptr<General::Abstraction::IServerTimeChecker> ServerTimeChecker();
    // Setting nothing is logged and accepted.
    static void SetServerTimeChecker(std::shared_ptr<General::Abstraction::IServerTimeChecker> checker);
    // The checked time of the server-time checker, or the device's UTC time without one.
    static engine::DateTime VerifiedDateTime();

    // True in development builds.
    static bool IsSandboxEnvironment();
    // The application identifier product ids are made of.
    static std::string ApplicationIdentifier();

    // Fallback price of a price tier; above the last tier the error line and 999.99.
    static float GetTierPrice(int tier);

    // Forgets the override, the module and the checker (tests).
    static void Reset();
};

}  // namespace Modules::Store
