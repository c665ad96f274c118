/*
 * Turns lists of cached analytics calls into JSON text and back. Two templates do the shared work:
 * WriteArray and ReadArray handle the array, the completion flag and the back-end type, and each
 * public overload passes a lambda for the members of its own kind. The member names in a Write
 * lambda and in its Read partner must stay equal, or stored records no longer load. Reading
 * restores only `typeName`; turning that name into a `type` is left to the caller.
 */
#include "game/AnalyticsPlugin/Runtime/Scripts/Cache/AnalyticsCacheJson.h"

#include <cmath>
#include <exception>
#include <functional>
#include <limits>

#include "engine/base/Log.h"

namespace Modules::Analytics {

namespace {

// A resolved type wins over the stored name. A record that was loaded but never resolved writes
// its name back unchanged, so saving again does not lose its target. With neither set the result
// is null.
engine::Json TypeJson(const General::Ioc::Type& type, const std::string& typeName) {
    if (type) {
        return type.FullName();
    }
    return typeName.empty() ? engine::Json(nullptr) : engine::Json(typeName);
}

// `at` throws when the member is missing, which makes ReadArray drop the record; a null is valid
// and becomes an empty name.
std::string TypeName(const engine::Json& record) {
    const auto& type = record.at("type");
    return type.is_null() ? std::string() : type.get<std::string>();
}

// For members that may be absent: missing and null both read as empty text, so they do not cost
// the whole record.
std::string Text(const engine::Json& record, const char* member) {
    const auto it = record.find(member);
    if (it == record.end() || it->is_null()) {
        return {};
    }
    return it->get<std::string>();
}

// Event parameters as an object of name to value, or null when there are none.
template <class Parameters>
engine::Json ParametersJson(const Parameters& parameters) {
    if (parameters.IsEmpty()) {
        return nullptr;
    }
    engine::Json object = engine::Json::object();
    for (const auto& [name, value] : parameters) {
        object[name] = value;
    }
    return object;
}

// Sets the two shared members before `fill` adds those of the kind, which gives the order promised
// in the header. An empty list is written as "[]", not as empty text.
template <class Record>
std::string WriteArray(const std::vector<Record>& records,
                       const std::function<void(engine::Json&, const Record&)>& fill) {
    engine::Json array = engine::Json::array();
    for (const auto& record : records) {
        engine::Json item;
        item["Complete"] = record.Complete;
        item["type"] = TypeJson(record.type, record.typeName);
        fill(item, record);
        array.push_back(std::move(item));
    }
    return array.dump();
}

// Rebuilds a list from its stored text. Failures are handled at two levels: text that is not a
// JSON array loses everything, while a bad item loses only itself. `key` is used just for the log
// messages.
template <class Record>
void ReadArray(const std::string& key, const std::string& text, std::vector<Record>& records,
               const std::function<void(const engine::Json&, Record&)>& read) {
    // Cleared first, so each early return below leaves an empty list and old records never mix
    // with loaded ones.
    records.clear();
    // Empty text counts as nothing stored and is not logged as an error.
    if (text.empty()) {
        return;
    }
    engine::Json array;
    try {
        array = engine::Json::parse(text);
    } catch (const std::exception&) {
        engine::Log::Error("[AnalyticsManager] the stored cache '" + key + "' is not JSON; it is dropped");
        return;
    }
    if (!array.is_array()) {
        engine::Log::Error("[AnalyticsManager] the stored cache '" + key + "' is not a list; it is dropped");
        return;
    }
    int skipped = 0;
    for (const auto& item : array) {
        // The record is filled locally and appended only once every member has been read, so a
        // half-read one never gets in. With three items of which the second lacks "Complete", two
        // records are kept and `skipped` is 1.
        try {
            Record record;
            record.Complete = item.at("Complete").get<bool>();
            record.typeName = TypeName(item);
            read(item, record);
            records.push_back(std::move(record));
        } catch (const std::exception&) {
            ++skipped;
        }
    }
    // One message carries the total, so a badly damaged cache does not write a line for each
    // record.
    if (skipped > 0) {
        engine::Log::Error("[AnalyticsManager] " + std::to_string(skipped) + " unreadable record(s) in '" +
                           key + "' dropped");
    }
}

}  // namespace

std::string AnalyticsCacheJson::Write(const std::vector<CachedEvent>& records) {
    return WriteArray<CachedEvent>(records, [](engine::Json& item, const CachedEvent& record) {
        item["eventName"] = record.eventName;
        item["parameters"] = ParametersJson(record.parameters);
    });
}

std::string AnalyticsCacheJson::Write(const std::vector<CachedConversionEvent>& records) {
    return WriteArray<CachedConversionEvent>(records,
                                             [](engine::Json& item, const CachedConversionEvent& record) {
                                                 item["eventName"] = record.eventName;
                                                 item["parameters"] = ParametersJson(record.parameters);
                                             });
}

std::string AnalyticsCacheJson::Write(const std::vector<CachedImpressionEvent>& records) {
    return WriteArray<CachedImpressionEvent>(records,
                                             [](engine::Json& item, const CachedImpressionEvent& record) {
                                                 item["eventName"] = record.eventName;
                                                 item["impressionJsonData"] = record.impressionJsonData;
                                                 item["adIdentifier"] = record.adIdentifier;
                                                 // Every float fits a double exactly, so the
                                                 // narrowing in Read gives back the same value.
                                                 item["revenue"] = static_cast<double>(record.revenue);
                                                 item["sessionId"] = record.sessionId;
                                             });
}

std::string AnalyticsCacheJson::Write(const std::vector<CachedUserProperty>& records) {
    return WriteArray<CachedUserProperty>(records, [](engine::Json& item, const CachedUserProperty& record) {
        item["name"] = record.name;
        item["value"] = record.value;
    });
}

void AnalyticsCacheJson::Read(const std::string& key, const std::string& text,
                              std::vector<CachedEvent>& records) {
    ReadArray<CachedEvent>(key, text, records, [](const engine::Json& item, CachedEvent& record) {
        record.eventName = item.at("eventName").get<std::string>();
        const auto& parameters = item.at("parameters");
        // Null is the written form of an empty map, so the record's parameters simply stay empty.
        if (!parameters.is_null()) {
            for (const auto& [name, value] : parameters.items()) {
                // A null value is kept as empty text under its name.
                record.parameters.Set(name, value.is_null() ? std::string() : value.get<std::string>());
            }
        }
    });
}

void AnalyticsCacheJson::Read(const std::string& key, const std::string& text,
                              std::vector<CachedConversionEvent>& records) {
    ReadArray<CachedConversionEvent>(key, text, records,
                                     [](const engine::Json& item, CachedConversionEvent& record) {
                                         record.eventName = item.at("eventName").get<std::string>();
                                         const auto& parameters = item.at("parameters");
                                         if (!parameters.is_null()) {
                                             for (const auto& [name, value] : parameters.items()) {
                                                 // The value is passed on as it is, not forced to
                                                 // text as for plain events, because conversion
                                                 // parameters also hold numbers.
                                                 record.parameters.Set(name, value);
                                             }
                                         }
                                     });
}

void AnalyticsCacheJson::Read(const std::string& key, const std::string& text,
                              std::vector<CachedImpressionEvent>& records) {
    ReadArray<CachedImpressionEvent>(
        key, text, records, [](const engine::Json& item, CachedImpressionEvent& record) {
            record.eventName = item.at("eventName").get<std::string>();
            record.impressionJsonData = Text(item, "impressionJsonData");
            record.adIdentifier = Text(item, "adIdentifier");
            // The range is checked before the cast, since converting a double beyond float's range
            // is undefined behaviour. For example 1e39 is above the largest float, about 3.4e38,
            // and becomes 0; the record itself is kept.
            const double revenue = item.at("revenue").get<double>();
            record.revenue = std::isfinite(revenue) && std::fabs(revenue) <= std::numeric_limits<float>::max()
                                 ? static_cast<float>(revenue)
                                 : 0.0f;
            record.sessionId = Text(item, "sessionId");
        });
}

void AnalyticsCacheJson::Read(const std::string& key, const std::string& text,
                              std::vector<CachedUserProperty>& records) {
    ReadArray<CachedUserProperty>(key, text, records,
                                  [](const engine::Json& item, CachedUserProperty& record) {
                                      record.name = item.at("name").get<std::string>();
                                      // The name is required, but a missing or null value is read
                                      // as empty text.
                                      record.value = Text(item, "value");
                                  });
}

}  // namespace Modules::Analytics
