/*
 * Tells whether a pooled unit waits idle or is handed out.
 */
#pragma once

namespace Modules::General::HelperClasses {

enum class PoolUnitStateType {
    None = 0,
    Idle = 1,
    Work = 2,
};

}  // namespace Modules::General::HelperClasses
