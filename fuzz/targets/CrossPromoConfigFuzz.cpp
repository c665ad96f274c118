// Promotions documents as the promotion service answers them: any text reads as a configuration
// without an error escaping; the affected kinds come in order, at most one each, each with its queue.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/runtime/Engine.h"
#include "fuzz/FuzzSupport.h"
#include "game/CrosspromoPlugin/Runtime/Scripts/Data/AdSourcesConfiguration.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Modules::CrossPromo::AdType;
    fuzz::QuietLog();
    static engine::Engine engine;  // the settings the module's log reads live in the engine's state
    const std::string text(reinterpret_cast<const char*>(data), size);
    const Modules::CrossPromo::AdSourcesConfiguration configuration(text);
    const auto& affected = configuration.AffectedAdTypes();
    FUZZ_CHECK(affected.size() <= 2, "more affected kinds than there are");
    if (affected.size() == 2) {
        FUZZ_CHECK(affected[0] == AdType::Interstitial && affected[1] == AdType::InGameVideo,
                   "the kinds out of order");
    }
    for (const AdType type : affected) {
        if (type == AdType::Interstitial) {
            FUZZ_CHECK(configuration.Interstitial() != nullptr, "an affected kind without its data");
            FUZZ_CHECK(configuration.Interstitial()->CreateAdImpressionQueue()->Count() > 0,
                       "an empty queue");
        } else {
            FUZZ_CHECK(configuration.InGameVideo() != nullptr, "an affected kind without its data");
            FUZZ_CHECK(configuration.InGameVideo()->CreateAdImpressionQueue()->Count() > 0, "an empty queue");
        }
    }
    if (affected.empty()) {
        FUZZ_CHECK(configuration.Interstitial() == nullptr && configuration.InGameVideo() == nullptr,
                   "data without an affected kind");
    }
    return 0;
}
