#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Type.h"
#include "engine/storage/Stream.h"
#include "game/CairnetPlugin/Runtime/Serialization/BsonDataSerializer.h"
#include "game/CairnetPlugin/Runtime/Serialization/ISerializer.h"
#include "game/CairnetPlugin/Runtime/Serialization/JsonDataSerializer.h"

namespace Modules::Cairnet::Storage {

// What a serializer offers for one model type, told at run time: the serializers' operations are
// member templates, so the sources hold this adapter, made for their model type from the
// serializer they are given. The JSON serializer has a stream and a string form; the BSON one has
// the stream form only (its entries in a key/value store are the Base64 text of the bytes); any
// other serializer has neither.
template <class T>
struct SerializerForms {
    std::function<void(engine::Stream&, const T&)> serializeStream;
    std::function<std::shared_ptr<T>(engine::Stream&)> deserializeStream;
    std::function<std::string(const T&)> serializeString;
    std::function<std::shared_ptr<T>(std::string_view)> deserializeString;
    // The serializer's full type name, for the "unsupported serializer" message.
    std::string serializerTypeName;

    bool HasStreamForm() const { return static_cast<bool>(serializeStream); }
    bool HasStringForm() const { return static_cast<bool>(serializeString); }

    static SerializerForms For(const std::shared_ptr<Serialization::ISerializer>& serializer) {
        SerializerForms forms;
        if (!serializer) {
            return forms;
        }
        forms.serializerTypeName = engine::DisplayNameOf(typeid(*serializer));
        if (auto json = std::dynamic_pointer_cast<Serialization::JsonDataSerializer>(serializer)) {
            forms.serializeStream = [json](engine::Stream& stream, const T& model) {
                json->Serialize(stream, model);
            };
            forms.deserializeStream = [json](engine::Stream& stream) {
                return std::make_shared<T>(json->template Deserialize<T>(stream));
            };
            forms.serializeString = [json](const T& model) { return json->Serialize(model); };
            forms.deserializeString = [json](std::string_view text) {
                return std::make_shared<T>(json->template Deserialize<T>(text));
            };
        } else if (auto bson = std::dynamic_pointer_cast<Serialization::BsonDataSerializer>(serializer)) {
            forms.serializeStream = [bson](engine::Stream& stream, const T& model) {
                bson->Serialize(stream, model);
            };
            forms.deserializeStream = [bson](engine::Stream& stream) {
                return std::make_shared<T>(bson->template Deserialize<T>(stream));
            };
        }
        return forms;
    }
};

}  // namespace Modules::Cairnet::Storage
