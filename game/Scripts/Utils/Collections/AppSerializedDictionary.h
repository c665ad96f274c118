#pragma once

#include <algorithm>
#include <vector>

#include "engine/base/OrderedDictionary.h"
#include "engine/storage/ISerializationHooks.h"
#include "game/Scripts/Utils/Collections/SerializableDictionary.h"

namespace engine {
class ContentReader;
}

// A dictionary that is stored as two parallel lists, keys and values, rebuilt from the dictionary
// before each store and into it after each load. A repeated stored key keeps its last value; entries of
// the longer list past the shorter one are ignored.
template <class TKey, class TValue>
class AppSerializedDictionary
    : public engine::OrderedDictionary<TKey, TValue, ::Utils::Collections::KeyHash<TKey>>,
      public engine::ISerializationHooks {
public:
    using Base = engine::OrderedDictionary<TKey, TValue, ::Utils::Collections::KeyHash<TKey>>;

    AppSerializedDictionary() = default;

    // Content reading: {"keyData": [...], "valueData": [...]}.
    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("keyData", keyData);
        reader.Field("valueData", valueData);
    }

    const std::vector<TKey>& KeyData() const { return keyData; }
    const std::vector<TValue>& ValueData() const { return valueData; }

private:
    // The hooks are for the serializer only: through ISerializationHooks, or the content reader.
    friend class engine::ContentReader;

    void OnBeforeStore() override {
        keyData.clear();
        valueData.clear();
        for (const auto& [key, value] : static_cast<Base&>(*this)) {
            keyData.push_back(key);
            valueData.push_back(value);
        }
    }

    void OnAfterLoad() override {
        Base::Clear();
        const std::size_t count = std::min(keyData.size(), valueData.size());
        for (std::size_t i = 0; i < count; ++i) {
            Base::Set(keyData[i], valueData[i]);
        }
    }

    std::vector<TKey> keyData;
    std::vector<TValue> valueData;
};
