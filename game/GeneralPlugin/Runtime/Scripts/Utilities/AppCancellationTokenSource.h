#pragma once

#include "engine/async/CancellationTokenSource.h"

namespace Modules::General::Utilities {

// The SDK's own cancellation source type; it adds nothing to the engine's.
class AppCancellationTokenSource : public engine::CancellationTokenSource {
public:
    using engine::CancellationTokenSource::CancellationTokenSource;
};

}  // namespace Modules::General::Utilities
