#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Type.h"
#include "game/AnalyticsPlugin/Runtime/Scripts/Cache/CachedConversionEvent.h"
#include "game/AnalyticsPlugin/Runtime/Scripts/Cache/CachedEvent.h"
#include "game/AnalyticsPlugin/Runtime/Scripts/Cache/CachedImpressionEvent.h"
#include "game/AnalyticsPlugin/Runtime/Scripts/Cache/CachedUserProperty.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAnalyticsManager.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/InitQueueServiceAttribute.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/TypeOf.h"

namespace Modules::General::Abstraction {
class IAnalyticsProcessor;
}

namespace Modules::Analytics {

// The one entry for analytics. Until the analytics processor is registered, every call is kept in
// one of four caches in the preferences (written through at once) and replayed, oldest first, by the
// next call of the same kind once the processor is there, also in a later run. A typed event whose
// back-end is not available stays cached. Main thread only.
class AnalyticsManager : public General::Abstraction::IAnalyticsManager {
public:
    static constexpr const char* AnalyticsEventCache = "analytics_event_cache";
    static constexpr const char* AnalyticsConversionEventCache = "analytics_conversion_event_cache";
    static constexpr const char* AnalyticsImpressionEventCache = "analytics_impression_event_cache";
    static constexpr const char* AnalyticsPropertyCache = "analytics_property_cache";
    // Records kept per cache; the oldest goes first (with a warning) when one more arrives.
    static constexpr std::size_t MaxCachedRecords = 1000;

    static General::InitQueueServiceAttribute InitQueueService() {
        return General::InitQueueServiceAttribute(
            -999, General::Ioc::TypeOf<General::Abstraction::IAnalyticsManager>());
    }

    // Reads the four caches.
    AnalyticsManager();

    // The registered manager (kept once found), or nullptr.
    static std::shared_ptr<General::Abstraction::IAnalyticsManager> Instance();

    void SendEvent(const std::string& eventName,
                   const General::Abstraction::EventParameters& parameters) override;
    void SendEvent(General::Ioc::Type serviceType, const std::string& eventName,
                   const General::Abstraction::EventParameters& parameters) override;
    void SendEvent(const std::vector<General::Ioc::Type>& serviceTypes, const std::string& eventName,
                   const General::Abstraction::EventParameters& parameters) override;
    void SendConversionEvent(const std::string& eventName,
                             const General::Abstraction::ConversionParameters& parameters) override;
    void SendConversionEvent(General::Ioc::Type serviceType, const std::string& eventName,
                             const General::Abstraction::ConversionParameters& parameters) override;
    void SendImpressionEvent(const std::string& eventName, const std::string& impressionJsonData,
                             const std::string& adIdentifier, float revenue,
                             const std::string& sessionId) override;
    void SendImpressionEvent(General::Ioc::Type serviceType, const std::string& eventName,
                             const std::string& impressionJsonData, const std::string& adIdentifier,
                             float revenue, const std::string& sessionId) override;
    void SetUserProperty(const std::string& propertyName, const std::string& propertyValue) override;
    void SetUserProperty(General::Ioc::Type serviceType, const std::string& propertyName,
                         const std::string& propertyValue) override;
    void SetUserProperty(const std::vector<General::Ioc::Type>& serviceTypes, const std::string& propertyName,
                         const std::string& propertyValue) override;

    void ClearEventsCache();
    void ClearConversionEventsCache();
    void ClearImpressionEventsCache();
    void ClearUserPropertiesCache();
    // Drops every typed record whose back-end is not among the types; untyped records stay.
    void ValidateCacheForTypes(const std::vector<General::Ioc::Type>& types);

    const std::vector<CachedEvent>& CachedEvents() const noexcept { return cachedEvents; }
    const std::vector<CachedConversionEvent>& CachedConversionEvents() const noexcept {
        return cachedConversionEvents;
    }
    const std::vector<CachedImpressionEvent>& CachedImpressionEvents() const noexcept {
        return cachedImpressionEvents;
    }
    const std::vector<CachedUserProperty>& CachedUserProperties() const noexcept {
        return cachedUserProperties;
    }

private:
    std::shared_ptr<General::Abstraction::IAnalyticsProcessor> Processor();
    // The record's back-end class, looked up by its stored name among the configured back-ends.
    template <class Record>
    General::Ioc::Type Resolve(Record& record);

    void FlushEvents(General::Abstraction::IAnalyticsProcessor& processor);
    void FlushConversionEvents(General::Abstraction::IAnalyticsProcessor& processor);
    void FlushImpressionEvents(General::Abstraction::IAnalyticsProcessor& processor);
    void FlushUserProperties(General::Abstraction::IAnalyticsProcessor& processor);

    // Sends the cached records of one kind: those for every back-end through sendAll, those for one
    // back-end through sendOne once it resolves; sent records leave the cache and the store.
    template <class Record, class Label, class SendAll, class SendOne>
    void Flush(General::Abstraction::IAnalyticsProcessor& processor, std::vector<Record>& list,
               const char* key, const std::string& unavailable, Label label, SendAll sendAll,
               SendOne sendOne);
    template <class Record>
    void Append(std::vector<Record>& list, const char* key, Record record);
    template <class Record>
    void Store(const std::vector<Record>& list, const char* key);

    std::vector<CachedEvent> cachedEvents;
    std::vector<CachedConversionEvent> cachedConversionEvents;
    std::vector<CachedImpressionEvent> cachedImpressionEvents;
    std::vector<CachedUserProperty> cachedUserProperties;
    std::shared_ptr<General::Abstraction::IAnalyticsProcessor> processor;
};

}  // namespace Modules::Analytics

ENGINE_REGISTER_TYPE(Modules::Analytics::AnalyticsManager, "Modules.Analytics", "AnalyticsManager",
                     Modules::General::Abstraction::IAnalyticsManager);
