#pragma once

#include <string>
#include <utility>

#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/EventAggregator/IEvent.h"

namespace Modules::General::Abstraction {

// Asks for the sound to be muted or restored, with who asked (the ad manager around full-screen ads).
class ChangeSoundStateEvent : public Ioc::IEvent {
public:
    ChangeSoundStateEvent(bool muted, std::string why) : isMuted(muted), reason(std::move(why)) {}

    bool IsMuted() const noexcept { return isMuted; }
    const std::string& Reason() const noexcept { return reason; }

private:
    bool isMuted;
    std::string reason;
};

}  // namespace Modules::General::Abstraction

ENGINE_REGISTER_TYPE(Modules::General::Abstraction::ChangeSoundStateEvent, "Modules.General.Abstraction",
                     "ChangeSoundStateEvent", Modules::General::Ioc::IEvent);
