#pragma once

#include "engine/base/Type.h"
#include "engine/scene/ComponentT.h"

// Whether the installed version is the store's latest: the negation of ZkActivity::IsNeedUpdate.
class ZkApplicationVersionComparator final : public engine::ComponentT<ZkApplicationVersionComparator> {
public:
    static bool IsCurrentGameVersionLatest();
};

ENGINE_REGISTER_TYPE(ZkApplicationVersionComparator, "", "ZkApplicationVersionComparator");
