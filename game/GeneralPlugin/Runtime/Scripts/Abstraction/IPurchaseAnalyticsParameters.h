/*
 * Declares a table of named functions, each returning a string, so a value is worked out when its
 * function is called and not when it is registered.
 */
#pragma once

#include <string>

#include "engine/base/Delegate.h"
#include "engine/base/OrderedDictionary.h"
#include "engine/base/Type.h"

namespace Modules::General::Abstraction {

// Named values computed on demand for purchase events.
class IPurchaseAnalyticsParameters {
public:
    virtual ~IPurchaseAnalyticsParameters() = default;

    using ParameterRetrievalFunction = engine::Delegate<std::string()>;

    virtual const engine::OrderedDictionary<std::string, ParameterRetrievalFunction>& Parameters() const = 0;
    // Whatever the function captures must stay alive for as long as the table may call it.
    virtual void SetParameter(const std::string& parameterName,
                              ParameterRetrievalFunction parameterRetrievalFunction) = 0;
};

}  // namespace Modules::General::Abstraction

ENGINE_REGISTER_TYPE(Modules::General::Abstraction::IPurchaseAnalyticsParameters,
                     "Modules.General.Abstraction", "IPurchaseAnalyticsParameters");
