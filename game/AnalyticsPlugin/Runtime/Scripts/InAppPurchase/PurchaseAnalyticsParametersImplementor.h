#pragma once

#include <memory>
#include <string>

#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IPurchaseAnalyticsParameters.h"

namespace Modules::Analytics {

// The named values purchase events carry, each computed when an event is built.
class PurchaseAnalyticsParametersImplementor : public General::Abstraction::IPurchaseAnalyticsParameters {
public:
    using Map = engine::OrderedDictionary<std::string, ParameterRetrievalFunction>;

    PurchaseAnalyticsParametersImplementor();
    // Uses the given map as its own (no copy).
    explicit PurchaseAnalyticsParametersImplementor(std::shared_ptr<Map> parameters);

    const Map& Parameters() const override { return *parameters; }
    // Replaces the provider under an existing name, or adds it.
    void SetParameter(const std::string& parameterName,
                      ParameterRetrievalFunction parameterRetrievalFunction) override;

private:
    std::shared_ptr<Map> parameters;
};

}  // namespace Modules::Analytics

ENGINE_REGISTER_TYPE(Modules::Analytics::PurchaseAnalyticsParametersImplementor, "Modules.Analytics",
                     "PurchaseAnalyticsParametersImplementor",
                     Modules::General::Abstraction::IPurchaseAnalyticsParameters);
