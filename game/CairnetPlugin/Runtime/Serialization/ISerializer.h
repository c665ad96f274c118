#pragma once

namespace Modules::Cairnet::Serialization {

// Marker of the storage serializers. Their operations are templates over the value type (a stream
// or text form of any record the content reader and writer handle), so the two forms,
// IStreamSerializer and IStringSerializer, are the member templates Serialize/Deserialize of each.
class ISerializer {
public:
    virtual ~ISerializer() = default;
};

}  // namespace Modules::Cairnet::Serialization
