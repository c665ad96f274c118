/*
 * Holds a migration flag and a table of sampling data per back-end, which the constructor fills
 * with default entries. Readers get the table by const reference, while the setter replaces it as
 * a whole.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/base/OrderedDictionary.h"
#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAbTestData.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/SamplingAbTestData.h"

namespace Modules::General::Abstraction {

// Event sampling per analytics back-end, keyed by the back-end implementor's class name.
class ModulesSamplingAbTestData : public IAbTestData {
public:
    using PerModule = engine::OrderedDictionary<std::string, std::shared_ptr<SamplingAbTestData>>;

    ModulesSamplingAbTestData();

    virtual bool IsSamplingMigrationAllowed() const { return isSamplingMigrationAllowed; }
    virtual void SetIsSamplingMigrationAllowed(bool value) { isSamplingMigrationAllowed = value; }
    virtual const PerModule& SamplingTestDataPerModule() const { return samplingTestDataPerModule; }
    // The new table is not merged with the defaults: passing one entry leaves one entry, and the
    // three from the constructor are gone.
    virtual void SetSamplingTestDataPerModule(PerModule value) {
        samplingTestDataPerModule = std::move(value);
    }

private:
    bool isSamplingMigrationAllowed = false;
    // The values are shared pointers, so copying this object or its table copies the pointers, and
    // both copies then refer to the same sampling data.
    PerModule samplingTestDataPerModule;
};

}  // namespace Modules::General::Abstraction

ENGINE_REGISTER_TYPE(Modules::General::Abstraction::ModulesSamplingAbTestData, "Modules.General.Abstraction",
                     "ModulesSamplingAbTestData", Modules::General::Abstraction::IAbTestData);
