/*
 * Takes analytics calls before a processor exists: with none found, a call becomes a record in one
 * of four lists, and each list is mirrored in the preferences under its own key. Once a processor
 * is there, a call flushes the list of its own kind and then sends its own data, so older records
 * go out ahead of it. Flush, Append and Store are templates shared by the four kinds. List and
 * preferences must change together, because the constructor rebuilds the first from the second.
 */
#include "game/AnalyticsPlugin/Runtime/Scripts/AnalyticsManager.h"

#include <algorithm>
#include <exception>
#include <typeinfo>
#include <utility>

#include "engine/base/Log.h"
#include "game/AnalyticsPlugin/Runtime/Scripts/Cache/AnalyticsCacheJson.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAnalyticsManagerSettings.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAnalyticsProcessor.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAnalyticsService.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/GeneralPlugin/Runtime/Scripts/Storage/CustomPreferences.h"

namespace Modules::Analytics {

using General::CustomPreferences;
using General::Abstraction::ConversionParameters;
using General::Abstraction::EventParameters;
using General::Abstraction::IAnalyticsManager;
using General::Abstraction::IAnalyticsProcessor;
using General::Ioc::Type;

namespace {

// A call into the processor that must not take the caller down: the failure is logged and the
// record stays cached.
template <class Call>
bool Guarded(const std::string& what, Call&& call) {
    // True means that the call returned normally, not that a back-end got the data. The second
    // handler covers exceptions not derived from std::exception.
    try {
        call();
        return true;
    } catch (const std::exception& error) {
        engine::Log::Error("[AnalyticsManager] " + what + " failed: " + error.what());
    } catch (...) {
        engine::Log::Error("[AnalyticsManager] " + what + " failed");
    }
    return false;
}

// Keeps the remaining records in order, with the oldest in front. The result tells Flush whether a
// save is needed.
template <class Record>
bool RemoveComplete(std::vector<Record>& list) {
    const auto before = list.size();
    list.erase(std::remove_if(list.begin(), list.end(), [](const Record& record) { return record.Complete; }),
               list.end());
    return list.size() != before;
}

}  // namespace

// Loads each list from the key that Store writes, so the preferences must be usable before the
// manager is built. Nothing is sent here.
AnalyticsManager::AnalyticsManager() {
    AnalyticsCacheJson::Read(AnalyticsEventCache, CustomPreferences::GetString(AnalyticsEventCache),
                             cachedEvents);
    AnalyticsCacheJson::Read(AnalyticsConversionEventCache,
                             CustomPreferences::GetString(AnalyticsConversionEventCache),
                             cachedConversionEvents);
    AnalyticsCacheJson::Read(AnalyticsImpressionEventCache,
                             CustomPreferences::GetString(AnalyticsImpressionEventCache),
                             cachedImpressionEvents);
    AnalyticsCacheJson::Read(AnalyticsPropertyCache, CustomPreferences::GetString(AnalyticsPropertyCache),
                             cachedUserProperties);
}

std::shared_ptr<IAnalyticsManager> AnalyticsManager::Instance() {
    // The locator keeps the first manager it finds (and forgets it when it is reset).
    return General::Services::AnalyticsManager();
}

// A null result is not remembered: the lookup is repeated until a processor turns up, which is
// then held for the manager's lifetime.
std::shared_ptr<IAnalyticsProcessor> AnalyticsManager::Processor() {
    if (!processor) {
        processor = General::Services::AnalyticsProcessor();
    }
    return processor;
}

// Compares the stored name with the full class name of each configured back-end, up to the first
// match, and writes the hit into the record, so later calls return at the first test. No name, no
// settings or no match gives an empty Type.
template <class Record>
Type AnalyticsManager::Resolve(Record& record) {
    if (record.type || record.typeName.empty()) {
        return record.type;
    }
    if (const auto settings = General::Services::AnalyticsManagerSettings()) {
        for (const auto& service : settings->Services()) {
            if (!service) {
                continue;
            }
            // Dereferencing yields the back-end's concrete class; the interface type would give
            // the same name for all of them.
            const auto type = Type::FromTypeInfo(typeid(*service));
            if (type.FullName() == record.typeName) {
                record.type = type;
                break;
            }
        }
    }
    return record.type;
}

// Rewrites the whole list, so the cost of one append grows with the number of cached records. An
// empty list removes its key.
template <class Record>
void AnalyticsManager::Store(const std::vector<Record>& list, const char* key) {
    if (list.empty()) {
        CustomPreferences::DeleteKey(key);
    } else {
        // Written through at once, so that a crash loses nothing that was accepted.
        CustomPreferences::SetString(key, AnalyticsCacheJson::Write(list), true);
    }
}

template <class Record>
void AnalyticsManager::Append(std::vector<Record>& list, const char* key, Record record) {
    // The extra 1 makes room for the record about to be added. With 1000 records, drop is 1 and
    // 999 stay; a list of 1005 would give drop 6, again leaving 999, so both end at 1000.
    if (list.size() >= MaxCachedRecords) {
        const auto drop = list.size() - MaxCachedRecords + 1;
        list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(drop));
        engine::Log::Warning(std::string("[AnalyticsManager] the cache '") + key + "' is full; the oldest " +
                             std::to_string(drop) + " record(s) dropped");
    }
    // The name is what Resolve compares, and an empty name is how Flush recognises a record meant
    // for every back-end. A record with an empty type therefore keeps its empty name.
    if (record.type) {
        record.typeName = record.type.FullName();
    }
    list.push_back(std::move(record));
    Store(list, key);
}

// Marks what was delivered and removes it after the loop, since erasing inside would invalidate
// the iterators. For the same reason the send lambdas must not lead back into a call that appends
// to or clears this list. One failing record does not hold up the next.
template <class Record, class Label, class SendAll, class SendOne>
void AnalyticsManager::Flush(IAnalyticsProcessor& target, std::vector<Record>& list, const char* key,
                             const std::string& unavailable, Label label, SendAll sendAll, SendOne sendOne) {
    for (auto& record : list) {
        const Type type = Resolve(record);
        if (record.typeName.empty()) {
            record.Complete = Guarded(label(record), [&] { sendAll(record); });
            continue;
        }
        // The name matches no configured back-end, or the settings are not registered. The record
        // stays and is tried again at the next flush.
        if (!type) {
            engine::Log::Error(unavailable + record.typeName + ". Service is not available");
            continue;
        }
        // A normal return from sendOne does not prove delivery: AnalyticsProcessor logs a missing
        // back-end and returns without throwing. With available false and sent true, the record is
        // therefore not complete and stays in the list.
        const bool available = target.HasService(type);
        const bool sent = Guarded(label(record), [&] { sendOne(type, record); });
        record.Complete = available && sent;
    }
    if (RemoveComplete(list)) {
        Store(list, key);
    }
}

// --- Events -------------------------------------------------------------------------------------

void AnalyticsManager::FlushEvents(IAnalyticsProcessor& target) {
    Flush(
        target, cachedEvents, AnalyticsEventCache, "Can't send event to service with type ",
        [](const CachedEvent& record) { return "sending the cached event " + record.eventName; },
        [&](const CachedEvent& record) { target.SendEvent(record.eventName, record.parameters); },
        [&](Type type, const CachedEvent& record) {
            target.SendEvent(type, record.eventName, record.parameters);
        });
}

// The flush comes first so that cached events precede this one. With a processor present, a
// failing send is logged and not cached.
void AnalyticsManager::SendEvent(const std::string& eventName, const EventParameters& parameters) {
    const auto target = Processor();
    if (!target) {
        Append(cachedEvents, AnalyticsEventCache, CachedEvent{false, {}, {}, eventName, parameters});
        return;
    }
    if (!cachedEvents.empty()) {
        FlushEvents(*target);
    }
    Guarded("sending the event " + eventName, [&] { target->SendEvent(eventName, parameters); });
}

// Unlike the untyped overload, this one caches the event even with a processor present, if the
// back-end is missing or the send throws. The flush runs before the append, so the new record is
// not tried twice in one call.
void AnalyticsManager::SendEvent(Type serviceType, const std::string& eventName,
                                 const EventParameters& parameters) {
    const auto target = Processor();
    if (!target) {
        Append(cachedEvents, AnalyticsEventCache, CachedEvent{false, serviceType, {}, eventName, parameters});
        return;
    }
    FlushEvents(*target);
    if (target->HasService(serviceType) && Guarded("sending the event " + eventName, [&] {
            target->SendEvent(serviceType, eventName, parameters);
        })) {
        return;
    }
    Append(cachedEvents, AnalyticsEventCache, CachedEvent{false, serviceType, {}, eventName, parameters});
}

// Each type is handled on its own: with a processor, three types and one back-end missing, two
// events are sent and one is cached. An empty list does nothing.
void AnalyticsManager::SendEvent(const std::vector<Type>& serviceTypes, const std::string& eventName,
                                 const EventParameters& parameters) {
    for (const auto& type : serviceTypes) {
        SendEvent(type, eventName, parameters);
    }
}

// --- Conversion events --------------------------------------------------------------------------

void AnalyticsManager::FlushConversionEvents(IAnalyticsProcessor& target) {
    Flush(
        target, cachedConversionEvents, AnalyticsConversionEventCache,
        "Can't send conversion event to service with type ",
        [](const CachedConversionEvent& record) {
            return "sending the cached conversion event " + record.eventName;
        },
        [&](const CachedConversionEvent& record) {
            target.SendConversionEvent(record.eventName, record.parameters);
        },
        [&](Type type, const CachedConversionEvent& record) {
            target.SendConversionEvent(type, record.eventName, record.parameters);
        });
}

void AnalyticsManager::SendConversionEvent(const std::string& eventName,
                                           const ConversionParameters& parameters) {
    const auto target = Processor();
    if (!target) {
        Append(cachedConversionEvents, AnalyticsConversionEventCache,
               CachedConversionEvent{false, {}, {}, eventName, parameters});
        return;
    }
    // Order holds only within a kind: a cached plain event is not replayed by this call, even if
    // it was raised before the conversion event.
    if (!cachedConversionEvents.empty()) {
        FlushConversionEvents(*target);
    }
    Guarded("sending the conversion event " + eventName,
            [&] { target->SendConversionEvent(eventName, parameters); });
}

void AnalyticsManager::SendConversionEvent(Type serviceType, const std::string& eventName,
                                           const ConversionParameters& parameters) {
    const auto target = Processor();
    if (!target) {
        Append(cachedConversionEvents, AnalyticsConversionEventCache,
               CachedConversionEvent{false, serviceType, {}, eventName, parameters});
        return;
    }
    // No emptiness test is needed here: for an empty list neither the loop nor the save in Flush
    // runs.
    FlushConversionEvents(*target);
    Guarded("sending the conversion event " + eventName,
            [&] { target->SendConversionEvent(serviceType, eventName, parameters); });
}

// --- Impression events --------------------------------------------------------------------------

void AnalyticsManager::FlushImpressionEvents(IAnalyticsProcessor& target) {
    // The label holds the event name only, so the ad identifier and session id go to the target
    // but not into the message that Guarded logs.
    Flush(
        target, cachedImpressionEvents, AnalyticsImpressionEventCache,
        "Can't send impression event to service with type ",
        [](const CachedImpressionEvent& record) {
            return "sending the cached impression " + record.eventName;
        },
        [&](const CachedImpressionEvent& record) {
            target.SendImpressionEvent(record.eventName, record.impressionJsonData, record.adIdentifier,
                                       record.revenue, record.sessionId);
        },
        [&](Type type, const CachedImpressionEvent& record) {
            target.SendImpressionEvent(type, record.eventName, record.impressionJsonData, record.adIdentifier,
                                       record.revenue, record.sessionId);
        });
}

void AnalyticsManager::SendImpressionEvent(const std::string& eventName,
                                           const std::string& impressionJsonData,
                                           const std::string& adIdentifier, float revenue,
                                           const std::string& sessionId) {
    const auto target = Processor();
    if (!target) {
        // The record carries all five arguments, because the replay may happen in a later run,
        // when the caller's strings are gone.
        Append(cachedImpressionEvents, AnalyticsImpressionEventCache,
               CachedImpressionEvent{
                   false, {}, {}, eventName, impressionJsonData, adIdentifier, revenue, sessionId});
        return;
    }
    if (!cachedImpressionEvents.empty()) {
        FlushImpressionEvents(*target);
    }
    Guarded("sending the impression " + eventName, [&] {
        target->SendImpressionEvent(eventName, impressionJsonData, adIdentifier, revenue, sessionId);
    });
}

void AnalyticsManager::SendImpressionEvent(Type serviceType, const std::string& eventName,
                                           const std::string& impressionJsonData,
                                           const std::string& adIdentifier, float revenue,
                                           const std::string& sessionId) {
    const auto target = Processor();
    if (!target) {
        Append(cachedImpressionEvents, AnalyticsImpressionEventCache,
               CachedImpressionEvent{
                   false, serviceType, {}, eventName, impressionJsonData, adIdentifier, revenue, sessionId});
        return;
    }
    FlushImpressionEvents(*target);
    Guarded("sending the impression " + eventName, [&] {
        target->SendImpressionEvent(serviceType, eventName, impressionJsonData, adIdentifier, revenue,
                                    sessionId);
    });
}

// --- User properties ----------------------------------------------------------------------------

void AnalyticsManager::FlushUserProperties(IAnalyticsProcessor& target) {
    Flush(
        target, cachedUserProperties, AnalyticsPropertyCache, "Can't set property in service with type ",
        [](const CachedUserProperty& record) { return "setting the cached property " + record.name; },
        [&](const CachedUserProperty& record) { target.SetUserProperty(record.name, record.value); },
        [&](Type type, const CachedUserProperty& record) {
            target.SetUserProperty(type, record.name, record.value);
        });
}

void AnalyticsManager::SetUserProperty(const std::string& propertyName, const std::string& propertyValue) {
    const auto target = Processor();
    if (!target) {
        Append(cachedUserProperties, AnalyticsPropertyCache,
               CachedUserProperty{false, {}, {}, propertyName, propertyValue});
        return;
    }
    // If "red" is cached for a property and this call sets "blue", the flush hands over "red" and
    // the send then "blue". Sending first would leave the old value as the last one set.
    if (!cachedUserProperties.empty()) {
        FlushUserProperties(*target);
    }
    Guarded("setting the property " + propertyName,
            [&] { target->SetUserProperty(propertyName, propertyValue); });
}

// Addresses one back-end, but the flush before it replays the whole property list, including
// values meant for other back-ends.
void AnalyticsManager::SetUserProperty(Type serviceType, const std::string& propertyName,
                                       const std::string& propertyValue) {
    const auto target = Processor();
    if (!target) {
        Append(cachedUserProperties, AnalyticsPropertyCache,
               CachedUserProperty{false, serviceType, {}, propertyName, propertyValue});
        return;
    }
    FlushUserProperties(*target);
    Guarded("setting the property " + propertyName,
            [&] { target->SetUserProperty(serviceType, propertyName, propertyValue); });
}

void AnalyticsManager::SetUserProperty(const std::vector<Type>& serviceTypes, const std::string& propertyName,
                                       const std::string& propertyValue) {
    for (const auto& type : serviceTypes) {
        SetUserProperty(type, propertyName, propertyValue);
    }
}

// --- Maintenance --------------------------------------------------------------------------------

void AnalyticsManager::ClearEventsCache() {
    // Both copies must go: with the list left in memory, the next append would write the old
    // records back under the key.
    CustomPreferences::DeleteKey(AnalyticsEventCache);
    cachedEvents.clear();
}

void AnalyticsManager::ClearConversionEventsCache() {
    CustomPreferences::DeleteKey(AnalyticsConversionEventCache);
    cachedConversionEvents.clear();
}

void AnalyticsManager::ClearImpressionEventsCache() {
    CustomPreferences::DeleteKey(AnalyticsImpressionEventCache);
    cachedImpressionEvents.clear();
}

void AnalyticsManager::ClearUserPropertiesCache() {
    CustomPreferences::DeleteKey(AnalyticsPropertyCache);
    cachedUserProperties.clear();
}

// The analytics settings must be registered first: a typed record that is not yet resolved depends
// on them, and without them Resolve returns an empty Type, which gets the record dropped. Nothing
// is sent here.
void AnalyticsManager::ValidateCacheForTypes(const std::vector<Type>& types) {
    const auto prune = [&](auto& list, const char* key) {
        const auto before = list.size();
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [&](auto& record) {
                                      if (record.typeName.empty()) {
                                          return false;
                                      }
                                      const Type type = Resolve(record);
                                      // An unresolved type is refused even if the given types
                                      // contain an empty Type. With types A and B, a record for A
                                      // stays, while one for C or with an unknown name goes.
                                      return std::find(types.begin(), types.end(), type) == types.end() ||
                                             !type;
                                  }),
                   list.end());
        if (list.size() != before) {
            Store(list, key);
        }
    };
    prune(cachedEvents, AnalyticsEventCache);
    prune(cachedConversionEvents, AnalyticsConversionEventCache);
    prune(cachedImpressionEvents, AnalyticsImpressionEventCache);
    prune(cachedUserProperties, AnalyticsPropertyCache);
}

}  // namespace Modules::Analytics
