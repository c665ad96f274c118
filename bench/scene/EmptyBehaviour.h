#pragma once

#include "engine/scene/Behaviour.h"

namespace bench {

// Adds a behaviour with an empty Update to a new object. Defined in its own file so that no loop of
// the benchmark can see the behaviour's type and skip the virtual call.
engine::Behaviour* AddEmptyBehaviour();

}  // namespace bench
