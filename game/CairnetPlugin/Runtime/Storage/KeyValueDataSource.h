/*
 * Keeps one model under one key, turning it into text on save and back into an object on load.
 * Both directions choose the form by the same test, string form first, so an entry is read back
 * the way the same serializer wrote it. Conversion failures do not escape: they are logged and
 * become null on load and false on save.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/base/Base64.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/storage/MemoryStream.h"
#include "game/CairnetPlugin/Runtime/Storage/DataSource.h"
#include "game/CairnetPlugin/Runtime/Storage/KeyValueStorage.h"
#include "game/CairnetPlugin/Runtime/Storage/SerializerForms.h"

namespace Modules::Cairnet::Storage {

// A model as one text entry of a key/value store: the serializer's string form when it has one,
// else the Base64 text of its stream form's bytes.
template <class T>
class KeyValueDataSource : public DataSource<T> {
public:
    // Members are initialized in the order they are declared, not the order written here. forms is
    // built from the serializer member, so serializer must stay declared before it; otherwise For
    // would read a pointer that is not yet constructed.
    KeyValueDataSource(std::string id, std::string entryKey, std::shared_ptr<IKeyValueStorage> entryStorage,
                       std::shared_ptr<Serialization::ISerializer> entrySerializer)
        : DataSource<T>(std::move(id)),
          key(DataSourceUtilities::RequireText(std::move(entryKey), "key")),
          serializer(DataSourceUtilities::Require(std::move(entrySerializer), "serializer")),
          storage(DataSourceUtilities::Require(std::move(entryStorage), "storage")),
          forms(SerializerForms<T>::For(serializer)) {}

    const std::string& Key() const { return key; }
    const std::shared_ptr<Serialization::ISerializer>& Serializer() const { return serializer; }
    const std::shared_ptr<IKeyValueStorage>& Storage() const { return storage; }

    bool IsExists() override { return storage->ContainsKey(key); }
    void Delete() override { storage->Remove(key); }

    // Reads the store afresh on each call and runs OnAfterLoad on the result itself; a null result
    // skips the hook and is returned as it is.
    std::shared_ptr<T> Peek() {
        auto peeked = DataSourceUtilities::ConvertToDataModel<T>(LoadDataModel());
        if (peeked) {
            peeked->OnAfterLoad();
        }
        return peeked;
    }

protected:
    std::shared_ptr<Storage::DataModel> LoadDataModel() override {
        // The lookup sits outside the try, so an exception from the store itself reaches the
        // caller; what is turned into null is a failure to decode.
        const auto entry = storage->TryGetValue(key);
        if (!entry) {
            return nullptr;
        }
        // Tested after the lookup, so a missing key returns null without logging even when the
        // serializer is unsupported.
        if (!forms.HasStreamForm() && !forms.HasStringForm()) {
            engine::Log::Error("Unsupported serializer type: " + forms.serializerTypeName, "Storage");
            return nullptr;
        }
        try {
            if (forms.HasStringForm()) {
                return forms.deserializeString(*entry);
            }
            engine::MemoryStream stream(engine::Base64::Decode(*entry));
            return forms.deserializeStream(stream);
        } catch (...) {
            engine::Log::Error(
                "Failed to deserialize object from data by key '" + key + "'. See below for details.",
                "Storage");
            engine::Log::Exception(std::current_exception(), "Storage");
        }
        return nullptr;
    }

    bool SaveDataModel(const T& data) override {
        if (!forms.HasStreamForm() && !forms.HasStringForm()) {
            engine::Log::Error("Unsupported serializer type: '" + forms.serializerTypeName, "Storage");
            return false;
        }
        try {
            std::string text;
            if (forms.HasStringForm()) {
                text = forms.serializeString(data);
            } else {
                engine::MemoryStream stream;
                forms.serializeStream(stream, data);
                // Stream bytes may hold zeros or invalid text, which a text store cannot be relied
                // on to keep. Bytes 01 02 03, for example, are stored as "AQID" and decoded back
                // on load.
                text = engine::Base64::Encode(stream.Bytes());
            }
            // The text is complete before the store is touched, so a serializer that throws leaves
            // the old entry as it was. If Save throws after Set, the answer is false although the
            // store may already hold the new text.
            storage->Set(key, text);
            storage->Save();
            return true;
        } catch (...) {
            engine::Log::Error("Failed to serialize object for key '" + key + "'. See below for details.",
                               "Storage");
            engine::Log::Exception(std::current_exception(), "Storage");
        }
        return false;
    }

private:
    std::string key;
    std::shared_ptr<Serialization::ISerializer> serializer;
    std::shared_ptr<IKeyValueStorage> storage;
    SerializerForms<T> forms;
};

}  // namespace Modules::Cairnet::Storage
