#pragma once

namespace Modules::Max {

// How the consent step ended: only AppInitializationAvailable lets the start-up go on.
enum class PrivacyPluginResponse { None = 0, AppInitializationAvailable = 1 };

}  // namespace Modules::Max
