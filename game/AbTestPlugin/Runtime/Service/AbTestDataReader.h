#pragma once

#include <exception>
#include <string>
#include <utility>

#include "engine/base/Json.h"
#include "engine/storage/ContentReader.h"
#include "game/AbTestPlugin/Runtime/Service/AbTestServiceUtils.h"

namespace AbTest {

// Fills one A/B data object in place from a JSON object of remote values. Member names match
// ignoring letter case; keys nobody asks for are ignored; a member the JSON lacks keeps its value;
// an object or list read replaces the member's value whole. A value that does not convert to its
// member (or that the member's setter refuses) is skipped with a warning naming the class and the
// key, never the value, and the other members are still filled.
class AbTestDataReader {
public:
    AbTestDataReader(const engine::Json& values, std::string ownerName)
        : object(values), className(std::move(ownerName)) {}

    // The record form test-data classes declare: reader.Field("name", member).
    template <class T>
    void Field(const std::string& key, T& out) {
        Property<T>(key, [&out](T value) { out = std::move(value); });
    }
    bool HasField(const std::string& key) const;

    // Reads the key as a T and hands it to the setter; nothing happens when the key is absent or null.
    template <class T, class Setter>
    void Property(const std::string& key, Setter&& setter) {
        const engine::Json* value = Find(key);
        if (value == nullptr) {
            return;
        }
        try {
            T fresh{};
            engine::ContentReader reader(className + "." + key, *value);
            reader.Read(fresh);
            setter(std::move(fresh));
        } catch (const std::exception&) {
            Skip(key);
        }
    }

    // The non-null value of the key, matched ignoring case; nullptr when absent.
    const engine::Json* Find(const std::string& key) const;
    // The same with a JSON null returned as it is, for members whose converter gives null a value.
    const engine::Json* FindIncludingNull(const std::string& key) const;
    const std::string& ClassName() const noexcept { return className; }
    // Logs that the key's value was not taken.
    void Skip(const std::string& key) const;

private:
    const engine::Json& object;
    std::string className;
};

}  // namespace AbTest
