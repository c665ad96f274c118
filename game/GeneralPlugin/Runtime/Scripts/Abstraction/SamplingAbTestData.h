#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAbTestData.h"

namespace Modules::General::Abstraction {

// Event sampling of one analytics module: with the drop percent as chance, the listed events of the
// module are blocked for the installation (0 never blocks).
class SamplingAbTestData : public IAbTestData {
public:
    SamplingAbTestData();
    SamplingAbTestData(int dropPercent, std::vector<std::string> dropEvents)
        : samplingDropPercent(dropPercent), samplingDropEvents(std::move(dropEvents)) {}

    virtual int SamplingDropPercent() const { return samplingDropPercent; }
    virtual void SetSamplingDropPercent(int value) { samplingDropPercent = value; }
    virtual const std::vector<std::string>& SamplingDropEvents() const { return samplingDropEvents; }
    virtual void SetSamplingDropEvents(std::vector<std::string> value) {
        samplingDropEvents = std::move(value);
    }

    // The events blocked by default, in order.
    static const std::vector<std::string>& DefaultDropEvents();

private:
    int samplingDropPercent = 95;
    std::vector<std::string> samplingDropEvents;
};

}  // namespace Modules::General::Abstraction

ENGINE_REGISTER_TYPE(Modules::General::Abstraction::SamplingAbTestData, "Modules.General.Abstraction",
                     "SamplingAbTestData", Modules::General::Abstraction::IAbTestData);
