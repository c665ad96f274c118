#pragma once

#include <string>
#include <utility>

#include "engine/base/Json.h"
#include "engine/base/Type.h"

namespace Modules::General::Abstraction {

// The A/B part of the manifest: the share of players in a test and the groups' data.
class IAbTestDataModel {
public:
    virtual ~IAbTestDataModel() = default;

    virtual int Percent() const = 0;
    virtual void SetPercent(int value) = 0;
    virtual engine::Json Data() const = 0;
    virtual void SetData(engine::Json value) = 0;
    // A group picked at random: its name and its data.
    virtual std::pair<std::string, engine::Json> GetRandomTestData() = 0;
};

}  // namespace Modules::General::Abstraction

ENGINE_REGISTER_TYPE(Modules::General::Abstraction::IAbTestDataModel, "Modules.General.Abstraction",
                     "IAbTestDataModel");
