#pragma once

#include <string>
#include <vector>

#include "engine/base/Json.h"
#include "game/AnalyticsPlugin/Runtime/Scripts/Cache/CachedConversionEvent.h"
#include "game/AnalyticsPlugin/Runtime/Scripts/Cache/CachedEvent.h"
#include "game/AnalyticsPlugin/Runtime/Scripts/Cache/CachedImpressionEvent.h"
#include "game/AnalyticsPlugin/Runtime/Scripts/Cache/CachedUserProperty.h"

namespace Modules::Analytics {

// The stored form of the analytics caches: one JSON array per kind, one object per record with the
// members in record order ("Complete", "type", then the call's arguments). "type" is the back-end's
// full class name, or null for a call to every back-end; an empty parameter map is null. Reading
// skips a record that does not fit (logged) and keeps the rest.
class AnalyticsCacheJson {
public:
    static std::string Write(const std::vector<CachedEvent>& records);
    static std::string Write(const std::vector<CachedConversionEvent>& records);
    static std::string Write(const std::vector<CachedImpressionEvent>& records);
    static std::string Write(const std::vector<CachedUserProperty>& records);

    static void Read(const std::string& key, const std::string& text, std::vector<CachedEvent>& records);
    static void Read(const std::string& key, const std::string& text,
                     std::vector<CachedConversionEvent>& records);
    static void Read(const std::string& key, const std::string& text,
                     std::vector<CachedImpressionEvent>& records);
    static void Read(const std::string& key, const std::string& text,
                     std::vector<CachedUserProperty>& records);
};

}  // namespace Modules::Analytics
