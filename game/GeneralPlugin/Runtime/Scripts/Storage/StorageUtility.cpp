/*
 * Builds the shared instance on the first call to Instance and initializes its back-end in the
 * constructor, before any caller can load or save.
 */
#include "game/GeneralPlugin/Runtime/Scripts/Storage/StorageUtility.h"

#include "game/GeneralPlugin/Runtime/Scripts/Storage/AndroidPreferencesStorage.h"

namespace Modules::General {

StorageUtility& StorageUtility::Instance() {
    static StorageUtility instance;
    return instance;
}

StorageUtility::StorageUtility() : concreteStorage(std::make_unique<AndroidPreferencesStorage>()) {
    concreteStorage->Initialize();
}

}  // namespace Modules::General
