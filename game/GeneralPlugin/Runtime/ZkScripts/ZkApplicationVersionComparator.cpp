/*
 * Asks ZkActivity afresh on each call; the answer is not cached here.
 */
#include "game/GeneralPlugin/Runtime/ZkScripts/ZkApplicationVersionComparator.h"

#include "game/GeneralPlugin/Runtime/ZkScripts/ZkActivity.h"

bool ZkApplicationVersionComparator::IsCurrentGameVersionLatest() {
    return !ZkActivity::IsNeedUpdate();
}
