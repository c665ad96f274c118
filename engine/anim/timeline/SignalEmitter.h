/*
 * Couples a timeline marker with the signal it sends. The emitter is itself the notification: a
 * receiver gets it by reference and reads the asset from it, while the two switches are reported
 * as flags.
 */
#pragma once

#include <memory>

#include "engine/anim/timeline/INotification.h"
#include "engine/anim/timeline/INotificationOptionProvider.h"
#include "engine/anim/timeline/Marker.h"
#include "engine/anim/timeline/SignalAsset.h"

namespace engine {

// A marker that sends its signal asset to the SignalReceiver components of the track's bound
// object when the playhead passes it.
class SignalEmitter : public Marker, public INotification, public INotificationOptionProvider {
public:
    SignalEmitter() = default;
    explicit SignalEmitter(std::shared_ptr<SignalAsset> asset, bool retroactive = false,
                           bool emitOnce = false)
        : _asset(std::move(asset)), _retroactive(retroactive), _emitOnce(emitOnce) {}

    const std::shared_ptr<SignalAsset>& Asset() const noexcept { return _asset; }
    void SetAsset(std::shared_ptr<SignalAsset> asset) { _asset = std::move(asset); }
    bool Retroactive() const noexcept { return _retroactive; }
    void SetRetroactive(bool retroactive) { _retroactive = retroactive; }
    bool EmitOnce() const noexcept { return _emitOnce; }
    void SetEmitOnce(bool once) { _emitOnce = once; }

    // Computed from the asset's current name on each call, so renaming the asset changes the id.
    // Without an asset the id is the empty one, 0.
    PropertyName Id() const override { return _asset ? PropertyName(_asset->Name()) : PropertyName(); }
    // The switches are independent: both set gives Retroactive and TriggerOnce combined, neither
    // gives None.
    NotificationFlags Flags() const override {
        return (_retroactive ? NotificationFlags::Retroactive : NotificationFlags::None) |
               (_emitOnce ? NotificationFlags::TriggerOnce : NotificationFlags::None);
    }

private:
    std::shared_ptr<SignalAsset> _asset;
    bool _retroactive = false;
    bool _emitOnce = false;
};

}  // namespace engine
