#pragma once

#include <cstdint>

namespace Modules::Cairnet {

// The layer of a plugin or a lifecycle handler. A higher layer runs earlier: it is configured and
// run first and hears launch and resume first, pause and quit last.
enum class AppHostLayer : std::int32_t {
    Application = 0,
    Default = 0,
    PreApplication = 10,
    PostInternal = 90,
    Internal = 100,
};

}  // namespace Modules::Cairnet
