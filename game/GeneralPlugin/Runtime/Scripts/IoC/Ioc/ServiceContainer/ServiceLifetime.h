#pragma once

namespace Modules::General::Ioc {

// How long a resolved service lives: once per container, once per scope, or a new one every time.
enum class ServiceLifetime { Singleton = 0, Scoped = 1, Transient = 2 };

}  // namespace Modules::General::Ioc
