#pragma once

#include <memory>
#include <string>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "game/CrosspromoPlugin/Runtime/Scripts/AdSources/AdContent.h"
#include "game/CrosspromoPlugin/Runtime/Scripts/Data/AdSourcesConfiguration.h"

namespace Modules::CrossPromo {

class ContentProvider;

// One kind of cross-promotion ad kept prepared from local files.
class IAdSource {
public:
    virtual ~IAdSource() = default;
    virtual std::string Identifier() const = 0;
    virtual AdType Type() const = 0;
    virtual bool IsShowing() const = 0;
    virtual bool IsAdAvailable() const = 0;
    virtual void Configure(const IAdSourcesConfigurationContext& configuration) = 0;
    virtual void Refresh(const IAdSourcesConfigurationContext& configuration) = 0;
    virtual engine::Task<> RunLoadingCycleAsync(std::shared_ptr<ContentProvider> contentProvider,
                                                engine::CancellationToken token) = 0;
    // The callback is answered exactly once.
    virtual void ShowAd(const std::string& placement, ImpressionCallback callback) = 0;
};

// The service's events, raised by the sources (posted to the service's listeners).
struct AdSourceEvents {
    static void RaiseAdAvailable(AdType type);
    static void RaiseAdStarted(AdType type);
    static void RaiseAdClosed(AdType type, const AdImpressionResult& result);
};

}  // namespace Modules::CrossPromo
