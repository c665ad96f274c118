/*
 * Forwards a model's close and save to its source, locking the weak link for the call's duration.
 */
#include "game/CairnetPlugin/Runtime/Storage/DataModel.h"

namespace Modules::Cairnet::Storage {

void DataModel::Close() {
    if (const auto source = DataSource()) {
        source->Close(true);
    }
}

bool DataModel::Save() {
    const auto source = DataSource();
    return source ? source->Save() : false;
}

}  // namespace Modules::Cairnet::Storage
