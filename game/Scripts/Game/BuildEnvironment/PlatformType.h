/*
 * Platform kinds with fixed numbers, in a header without further includes.
 */
#pragma once

namespace Game::BuildEnvironment {

enum class PlatformType { IOS = 0, Android = 1 };

}  // namespace Game::BuildEnvironment
