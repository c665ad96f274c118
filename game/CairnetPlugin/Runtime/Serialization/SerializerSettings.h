#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/storage/ContentReader.h"
#include "engine/storage/ContentWriter.h"

namespace Modules::Cairnet::Serialization {

// How the serializers write and read: converters for types with a JSON form of their own, put on
// every writer and reader they make. Output is always compact with null members written and
// members under their declared names; reading replaces what a constructor put into a list or map
// (ContentReader clears containers before filling them), never appends to it.
struct SerializerSettings {
    std::vector<std::function<void(engine::ContentWriter&)>> writeConverters;
    std::vector<std::function<void(engine::ContentReader&)>> readConverters;

    void Apply(engine::ContentWriter& writer) const {
        for (const auto& add : writeConverters) {
            add(writer);
        }
    }
    void Apply(engine::ContentReader& reader) const {
        for (const auto& add : readConverters) {
            add(reader);
        }
    }
};

}  // namespace Modules::Cairnet::Serialization
