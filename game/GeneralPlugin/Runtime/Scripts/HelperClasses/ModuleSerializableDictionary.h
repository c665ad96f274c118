#pragma once

#include <cstddef>
#include <vector>

#include "engine/base/OrderedDictionary.h"
#include "engine/storage/ISerializationHooks.h"

namespace Modules::General {

// A dictionary that content stores as two parallel lists, {"keysList": [...], "valuesList": [...]},
// rebuilt after loading: pairs up to the shorter list, and a repeated key keeps its last value
// (unlike the game's SerializableDictionary, which keeps the first). Every operation acts on the
// map only; the lists stay as loaded. A missing key in the indexer raises KeyNotFoundException,
// Add of a present key DuplicateKeyException.
template <class TKey, class TValue>
class ModuleSerializableDictionary : public engine::ISerializationHooks {
public:
    using Map = engine::OrderedDictionary<TKey, TValue>;

    auto Keys() const { return dictionary.Keys(); }
    auto Values() const { return dictionary.Values(); }
    std::size_t Count() const { return dictionary.Count(); }

    const TValue& operator[](const TKey& key) const { return dictionary.At(key); }
    void Set(const TKey& key, TValue value) { dictionary.Set(key, std::move(value)); }
    TValue Get(const TKey& key, TValue defaultValue) const {
        const TValue* value = dictionary.Find(key);
        return value != nullptr ? *value : defaultValue;
    }
    bool TryGetValue(const TKey& key, TValue& value) const { return dictionary.TryGetValue(key, value); }
    void Add(const TKey& key, TValue value) { dictionary.Add(key, std::move(value)); }
    void Clear() { dictionary.Clear(); }
    bool Remove(const TKey& key) { return dictionary.Remove(key); }
    bool ContainsKey(const TKey& key) const { return dictionary.ContainsKey(key); }
    bool ContainsValue(const TValue& value) const { return dictionary.ContainsValue(value); }
    auto begin() const { return dictionary.begin(); }
    auto end() const { return dictionary.end(); }

    const std::vector<TKey>& KeysList() const { return keysList; }
    const std::vector<TValue>& ValuesList() const { return valuesList; }

    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("keysList", keysList);
        reader.Field("valuesList", valuesList);
    }

    void OnBeforeStore() override {}

    void OnAfterLoad() override {
        Map rebuilt;
        const std::size_t pairs = keysList.size() < valuesList.size() ? keysList.size() : valuesList.size();
        for (std::size_t i = 0; i < pairs; ++i) {
            rebuilt.Set(keysList[i], valuesList[i]);
        }
        dictionary = std::move(rebuilt);
    }

private:
    std::vector<TKey> keysList;
    std::vector<TValue> valuesList;
    Map dictionary;
};

}  // namespace Modules::General
