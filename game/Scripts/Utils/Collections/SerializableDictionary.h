#pragma once

#include <cstdint>
#include <functional>
#include <type_traits>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/base/OrderedDictionary.h"
#include "engine/storage/ISerializationHooks.h"
#include "game/Scripts/Utils/KeyText.h"

namespace Utils::Collections {

// Hashes a dictionary key: std::hash where the standard library has one, else the key's 32-bit value
// (layer masks and other bit sets compare by value).
template <class TKey>
struct KeyHash {
    std::size_t operator()(const TKey& key) const {
        if constexpr (requires { std::hash<TKey>{}(key); }) {
            return std::hash<TKey>{}(key);
        } else {
            return std::hash<std::uint32_t>{}(static_cast<std::uint32_t>(key));
        }
    }
};

// A dictionary that configuration assets store as a list of key/value items (the content format
// cannot hold a dictionary) and that rebuilds its lookup from that list after every load. Weapon, offer,
// sound and template tables of the configuration are of this kind; the game reads them through the
// indexer and Dictionary. The first item of a repeated key wins; each repeat is logged as an error.
template <class TKey, class TValue>
class SerializableDictionary : public engine::ISerializationHooks {
public:
    using Lookup = engine::OrderedDictionary<TKey, TValue, KeyHash<TKey>>;

    // One stored entry.
    struct DictionaryItem {
        DictionaryItem() = default;
        DictionaryItem(TKey key_, TValue value_) : key(std::move(key_)), value(std::move(value_)) {}

        template <class Reader>
        void ReadFields(Reader& reader) {
            reader.Field("key", key);
            reader.Field("value", value);
        }

        TKey key{};
        TValue value{};
    };

    SerializableDictionary() = default;

    const Lookup& Dictionary() const { return dictionary; }
    // KeyNotFoundException naming the key when it is missing.
    const TValue& operator[](const TKey& key) const { return dictionary.At(key); }

    // The item is stored before the lookup refuses a repeated key (with the duplicate-key error).
    void Add(const TKey& key, const TValue& value) {
        list.emplace_back(key, value);
        dictionary.Add(key, value);
    }

    void Clear() {
        list.clear();
        dictionary.Clear();
    }

    // The stored list is always what gets stored.
    void OnBeforeStore() override {}

    void OnAfterLoad() override {
        dictionary.Clear();
        for (const auto& item : list) {
            if (dictionary.ContainsKey(item.key)) {
                engine::Log::Error(engine::Format("Item with key {0} already exists. It will be passed",
                                                  Utils::KeyText(item.key)));
                continue;
            }
            dictionary.Add(item.key, item.value);
        }
    }

    // Content reading: the stored form is {"list": [{"key": ..., "value": ...}, ...]}.
    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("list", list);
    }

    const std::vector<DictionaryItem>& Items() const { return list; }

private:
    Lookup dictionary;
    std::vector<DictionaryItem> list;
};

}  // namespace Utils::Collections
