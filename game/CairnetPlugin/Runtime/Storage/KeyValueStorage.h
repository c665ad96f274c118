/*
 * Defines a store of texts by key, with one version that forwards to the preferences and one that
 * keeps a map in memory. Callers treat both alike: change entries with Set or Remove, then call
 * Save, which matters where writes wait for it. TryGetValue tells a missing key from an empty
 * text; Get does not.
 */
#pragma once

#include <map>
#include <optional>
#include <string>

namespace Modules::Cairnet::Storage {

// Texts under text keys.
class IKeyValueStorage {
public:
    virtual ~IKeyValueStorage() = default;
    virtual bool ContainsKey(const std::string& key) = 0;
    // Whether the key existed.
    virtual bool Remove(const std::string& key) = 0;
    virtual std::optional<std::string> TryGetValue(const std::string& key) = 0;
    virtual void Save() = 0;
    // The text, or "" when missing.
    virtual std::string Get(const std::string& key) = 0;
    virtual void Set(const std::string& key, const std::string& value) = 0;
};

// The key/value preference store, texts only; writes wait for Save.
class PreferencesStorage final : public IKeyValueStorage {
public:
    bool ContainsKey(const std::string& key) override;
    bool Remove(const std::string& key) override;
    std::optional<std::string> TryGetValue(const std::string& key) override;
    void Save() override;
    std::string Get(const std::string& key) override;
    void Set(const std::string& key, const std::string& value) override;
};

// A map held in memory; Save does nothing.
class InMemoryKeyValueStorage final : public IKeyValueStorage {
public:
    bool ContainsKey(const std::string& key) override { return entries.count(key) > 0; }
    // A map holds a key at most once, so erase returns 0 or 1, which is exactly whether the key
    // existed.
    bool Remove(const std::string& key) override { return entries.erase(key) > 0; }
    std::optional<std::string> TryGetValue(const std::string& key) override {
        const auto found = entries.find(key);
        return found == entries.end() ? std::nullopt : std::optional<std::string>(found->second);
    }
    void Save() override {}
    std::string Get(const std::string& key) override { return TryGetValue(key).value_or(std::string()); }
    // Inserts or overwrites: after Set("a", "1") and Set("a", "2") the map holds one entry, "2".
    void Set(const std::string& key, const std::string& value) override { entries[key] = value; }

private:
    std::map<std::string, std::string> entries;
};

}  // namespace Modules::Cairnet::Storage
