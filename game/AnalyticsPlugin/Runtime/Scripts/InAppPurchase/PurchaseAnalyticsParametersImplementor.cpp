/*
 * Keeps a shared map from parameter name to the function that supplies its value.
 */
#include "game/AnalyticsPlugin/Runtime/Scripts/InAppPurchase/PurchaseAnalyticsParametersImplementor.h"

#include <utility>

namespace Modules::Analytics {

PurchaseAnalyticsParametersImplementor::PurchaseAnalyticsParametersImplementor()
    : parameters(std::make_shared<Map>()) {}

// A null map is replaced by an empty one, so Parameters and SetParameter have a map to
// dereference.
PurchaseAnalyticsParametersImplementor::PurchaseAnalyticsParametersImplementor(std::shared_ptr<Map> map)
    : parameters(map ? std::move(map) : std::make_shared<Map>()) {}

void PurchaseAnalyticsParametersImplementor::SetParameter(
    const std::string& parameterName, ParameterRetrievalFunction parameterRetrievalFunction) {
    parameters->Set(parameterName, std::move(parameterRetrievalFunction));
}

}  // namespace Modules::Analytics
