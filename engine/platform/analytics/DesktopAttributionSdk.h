#pragma once

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/JsonLinesFile.h"
#include "engine/platform/analytics/IAttributionSdk.h"
#include "engine/platform/java/Looper.h"

namespace engine {

// The attribution SDK of the desktop build. Every call after Start is recorded, in order, to
// <persistent-data>/platform/attribution_events.jsonl as {"call", ...}; calls made before Start
// are kept and recorded right after the start, in order, as the vendor's SDK runs them. The device id is made
// at the first start and kept in the persistent-data folder; on a first launch it and an organic attribution
// become readable once the SDK's thread has "answered" the first session (after a scriptable delay), on later
// launches the kept id is known before the start. Thread-safe.
class DesktopAttributionSdk : public IAttributionSdk {
public:
    DesktopAttributionSdk();
    ~DesktopAttributionSdk() override;

    void Start(const AttributionConfig& config) override;
    bool IsStarted() const override;
    void Pause() override;
    void Resume() override;
    void TrackMeasurementConsent(bool consent) override;
    void TrackEvent(const AttributionEvent& event) override;
    void TrackAdRevenue(const AttributionAdRevenue& revenue) override;
    std::string Adid() const override;
    std::optional<AttributionRecord> Attribution() const override;

    // --- Scripting ------------------------------------------------------------------------------
    void SetSessionAnswerDelay(std::chrono::milliseconds delay);
    // The attribution answered after the first session (organic unless set).
    void SetAttribution(AttributionRecord record);
    bool IsPaused() const;
    JsonLinesFile& EventsFile() noexcept { return _events; }
    bool WaitIdle(std::chrono::milliseconds timeout = std::chrono::seconds(5));

private:
    void Record(Json record);
    static std::string KeptAdid();

    JsonLinesFile _events{"attribution_events.jsonl"};
    mutable std::mutex _mutex;
    bool _started = false;
    bool _paused = false;
    std::chrono::milliseconds _answerDelay{0};
    std::string _adid;
    AttributionRecord _answeredAttribution;
    std::optional<AttributionRecord> _attribution;
    std::vector<Json> _preLaunch;
    std::unique_ptr<Looper> _thread;
};

}  // namespace engine
