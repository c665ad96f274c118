#pragma once

#include <optional>
#include <string>

#include "engine/platform/analytics/AttributionRecords.h"

namespace engine {

// The attribution SDK that reports installs, sessions, events, purchases and ad revenue to its
// vendor. Calls are safe on any thread.
class IAttributionSdk {
public:
    virtual ~IAttributionSdk() = default;

    virtual void Start(const AttributionConfig& config) = 0;
    virtual bool IsStarted() const = 0;
    // The application went to the background / came back.
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual void TrackMeasurementConsent(bool consent) = 0;
    virtual void TrackEvent(const AttributionEvent& event) = 0;
    virtual void TrackAdRevenue(const AttributionAdRevenue& revenue) = 0;
    // The vendor's device id; empty until the service has answered the first session.
    virtual std::string Adid() const = 0;
    // The attribution of this install, once known.
    virtual std::optional<AttributionRecord> Attribution() const = 0;
};

}  // namespace engine
