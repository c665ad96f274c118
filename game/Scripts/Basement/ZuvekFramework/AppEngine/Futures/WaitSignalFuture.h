#pragma once

#include <any>
#include <string>

#include "game/Scripts/Basement/GEvent.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/Future.h"

namespace Basement::ZuvekFramework::AppEngine {

// Finishes on the first raise of a global-bus category after it runs, whatever the argument.
class WaitSignalFuture final : public Futures::Future {
public:
    explicit WaitSignalFuture(std::string signalCategory) : _signalCategory(std::move(signalCategory)) {}
    ~WaitSignalFuture() override;

protected:
    void OnRun() override;
    void OnComplete() override;

private:
    void OnSignal(const std::any&) { Complete(false); }
    GEvent::Handler Handler() { return GEvent::Handler(this, &WaitSignalFuture::OnSignal); }
    void DetachSignal();

    std::string _signalCategory;
    bool _attached = false;
};

}  // namespace Basement::ZuvekFramework::AppEngine
