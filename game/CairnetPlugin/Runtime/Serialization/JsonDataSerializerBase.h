#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Json.h"
#include "engine/storage/Stream.h"
#include "game/CairnetPlugin/Runtime/Serialization/ISerializer.h"
#include "game/CairnetPlugin/Runtime/Serialization/SerializerSettings.h"

namespace Modules::Cairnet::Serialization {

// The settings shared by the JSON and BSON serializers and the steps both take: a value to JSON
// and back under the settings, and a stream read whole and closed on every path.
class JsonDataSerializerBase : public ISerializer {
public:
    // Replace semantics and one ColorConverter (float and byte colours).
    static std::shared_ptr<SerializerSettings> CreateDefaultSettings();

    explicit JsonDataSerializerBase(std::shared_ptr<SerializerSettings> settings = nullptr)
        : serializerSettings(settings ? std::move(settings) : CreateDefaultSettings()) {}

    const SerializerSettings& Settings() const { return *serializerSettings; }

protected:
    template <class T>
    engine::Json ToJson(const T& value) const {
        engine::ContentWriter writer;
        serializerSettings->Apply(writer);
        return writer.Write(value);
    }
    template <class T>
    T FromJson(const engine::Json& json, const std::string& source) const {
        engine::ContentReader reader(source, json);
        serializerSettings->Apply(reader);
        T value{};
        reader.Read(value);
        return value;
    }

    // Every byte left in the stream; the stream is closed afterwards, also after an error.
    static std::vector<std::uint8_t> ReadAllAndClose(engine::Stream& stream);
    // Writes the bytes, flushes and closes the stream, also after an error.
    static void WriteAllAndClose(engine::Stream& stream, const void* bytes, std::size_t count);

    std::shared_ptr<SerializerSettings> serializerSettings;
};

}  // namespace Modules::Cairnet::Serialization
