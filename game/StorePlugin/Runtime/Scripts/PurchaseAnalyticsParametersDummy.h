/*
 * Accepts purchase parameters and discards them, so readers see an empty map.
 */
#pragma once

#include <string>

#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IPurchaseAnalyticsParameters.h"

namespace Modules::Store {

// Stands in for missing purchase parameters: the map stays empty.
class PurchaseAnalyticsParametersDummy final : public General::Abstraction::IPurchaseAnalyticsParameters {
public:
    const engine::OrderedDictionary<std::string, ParameterRetrievalFunction>& Parameters() const override {
        return parameters;
    }
    void SetParameter(const std::string&, ParameterRetrievalFunction) override {}

private:
    // A member rather than a local, because Parameters returns a reference that must stay valid
    // after the call.
    engine::OrderedDictionary<std::string, ParameterRetrievalFunction> parameters;
};

}  // namespace Modules::Store
