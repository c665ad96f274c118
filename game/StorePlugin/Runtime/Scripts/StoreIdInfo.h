#pragma once

#include <string>

#include "engine/storage/ContentReader.h"
#include "game/StorePlugin/Runtime/Scripts/StoreKind.h"

namespace Modules::Store {

// One store's ids of an item: complete product ids, or last parts completed with the application
// identifier.
struct StoreIdInfo {
    StoreKind storeType = StoreKind::NotSpecified;
    std::string storeId;
    std::string parentId;
    bool isFullId = false;

    void ReadFields(engine::ContentReader& reader) {
        reader.Field("storeType", storeType);
        reader.Field("storeId", storeId);
        reader.Field("parentId", parentId);
        reader.Field("isFullId", isFullId);
    }
};

}  // namespace Modules::Store
