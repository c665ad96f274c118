#pragma once

#include <string>
#include <string_view>

#include "game/CairnetPlugin/Runtime/Serialization/JsonDataSerializerBase.h"

namespace Modules::Cairnet::Serialization {

// Values as compact JSON text. The stream forms write UTF-8 without a byte-order mark, accept one
// when reading, and close the stream on every path. Errors: ContentException (syntax, a value that
// does not fit the type) and the converters' errors inside it.
class JsonDataSerializer : public JsonDataSerializerBase {
public:
    using JsonDataSerializerBase::JsonDataSerializerBase;

    template <class T>
    void Serialize(engine::Stream& stream, const T& value) const {
        std::string text;
        try {
            text = Serialize(value);
        } catch (...) {
            stream.Close();
            throw;
        }
        WriteAllAndClose(stream, text.data(), text.size());
    }
    template <class T>
    T Deserialize(engine::Stream& stream) const {
        const auto bytes = ReadAllAndClose(stream);
        std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        if (text.starts_with("\xEF\xBB\xBF")) {
            text.remove_prefix(3);
        }
        return Deserialize<T>(text);
    }

    template <class T>
    std::string Serialize(const T& value) const {
        return ToJson(value).dump();
    }
    template <class T>
    T Deserialize(std::string_view text) const {
        return FromJson<T>(engine::ContentReader::Parse(text, "JSON data"), "JSON data");
    }
};

}  // namespace Modules::Cairnet::Serialization
