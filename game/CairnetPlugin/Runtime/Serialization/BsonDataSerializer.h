#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Base64.h"
#include "engine/storage/ContentException.h"
#include "engine/storage/MemoryStream.h"
#include "game/CairnetPlugin/Runtime/Serialization/JsonDataSerializerBase.h"

namespace Modules::Cairnet::Serialization {

// Values as one BSON document of the published format (a record's fields as the document's
// elements; integers int32 when they fit, else int64; texts UTF-8). The text form is the
// document's bytes as standard Base64 without line breaks. The stream is closed on every path.
// A document that is not well-formed BSON, or that nests deeper than ContentReader::MaxDepth,
// raises ContentException; so does a value that does not fit the type.
class BsonDataSerializer : public JsonDataSerializerBase {
public:
    using JsonDataSerializerBase::JsonDataSerializerBase;

    template <class T>
    void Serialize(engine::Stream& stream, const T& value) const {
        std::vector<std::uint8_t> bytes;
        try {
            bytes = ToBson(ToJson(value));
        } catch (...) {
            stream.Close();
            throw;
        }
        WriteAllAndClose(stream, bytes.data(), bytes.size());
    }
    template <class T>
    T Deserialize(engine::Stream& stream) const {
        return FromJson<T>(FromBson(ReadAllAndClose(stream)), "BSON data");
    }

    template <class T>
    std::string Serialize(const T& value) const {
        engine::MemoryStream stream;
        Serialize(stream, value);
        return engine::Base64::Encode(stream.Bytes());
    }
    template <class T>
    T Deserialize(std::string_view text) const {
        engine::MemoryStream stream(engine::Base64::Decode(text));
        return Deserialize<T>(stream);
    }

    // The document's JSON tree; ContentException for anything but one well-formed document.
    static engine::Json FromBson(const std::vector<std::uint8_t>& bytes);
    // ContentException when the value is not an object or holds what BSON cannot (an unsigned
    // number beyond int64).
    static std::vector<std::uint8_t> ToBson(const engine::Json& document);
};

}  // namespace Modules::Cairnet::Serialization
