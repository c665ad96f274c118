// The analytics manager's stored caches as a damaged preference store may hand them back. The input
// is a selector byte (% 4: events, conversions, impressions, user properties) and the stored text.
// Reading never raises: it keeps the records that read and drops the rest. What it kept writes and
// reads back unchanged.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "game/AnalyticsPlugin/Runtime/Scripts/Cache/AnalyticsCacheJson.h"

namespace {

using Modules::Analytics::AnalyticsCacheJson;

template <class Record>
void RoundTrip(const std::string& key, const std::string& text) {
    std::vector<Record> first;
    AnalyticsCacheJson::Read(key, text, first);
    const std::string written = AnalyticsCacheJson::Write(first);
    std::vector<Record> second;
    AnalyticsCacheJson::Read(key, written, second);
    FUZZ_CHECK(second.size() == first.size(), "every kept record reads back");
    FUZZ_CHECK(AnalyticsCacheJson::Write(second) == written, "a kept record reads back unchanged");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    fuzz::Input input(data, size);
    const int selector = input.Byte() % 4;
    const std::string text(input.Rest());
    switch (selector) {
        case 0:
            RoundTrip<Modules::Analytics::CachedEvent>("analytics_event_cache", text);
            break;
        case 1:
            RoundTrip<Modules::Analytics::CachedConversionEvent>("analytics_conversion_event_cache", text);
            break;
        case 2:
            RoundTrip<Modules::Analytics::CachedImpressionEvent>("analytics_impression_event_cache", text);
            break;
        default:
            RoundTrip<Modules::Analytics::CachedUserProperty>("analytics_property_cache", text);
            break;
    }
    return 0;
}
