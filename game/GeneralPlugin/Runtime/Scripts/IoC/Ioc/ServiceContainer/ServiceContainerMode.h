#pragma once

namespace Modules::General::Ioc {

// How a container is used; the only mode is safe to call from several threads.
enum class ServiceContainerMode { RuntimeMultiThread = 0 };

}  // namespace Modules::General::Ioc
