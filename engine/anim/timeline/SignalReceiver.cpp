/*
 * Looks up the reaction for an incoming signal and invokes it. Entries are matched by the asset's
 * address, not its name, and Reaction adds one only when GetReaction finds none, which keeps one
 * entry per asset.
 */
#include "engine/anim/timeline/SignalReceiver.h"

#include "engine/anim/timeline/SignalEmitter.h"
#include "engine/base/Exceptions.h"

namespace engine {

BoundEvent<>& SignalReceiver::Reaction(const std::shared_ptr<SignalAsset>& asset) {
    if (!asset) {
        throw ArgumentNullException("asset");
    }
    if (BoundEvent<>* existing = GetReaction(asset.get())) {
        return *existing;
    }
    _entries.push_back(Entry{asset, {}});
    // The reference points into the vector, so adding another asset or removing one can invalidate
    // it.
    return _entries.back().reaction;
}

BoundEvent<>* SignalReceiver::GetReaction(const SignalAsset* asset) {
    for (Entry& entry : _entries) {
        if (entry.asset.get() == asset) {
            return &entry.reaction;
        }
    }
    return nullptr;
}

void SignalReceiver::Remove(const SignalAsset* asset) {
    std::erase_if(_entries, [asset](const Entry& entry) { return entry.asset.get() == asset; });
}

void SignalReceiver::OnNotify(Playable origin, INotification& notification, Object* context) {
    (void)origin;
    (void)context;
    auto* emitter = dynamic_cast<SignalEmitter*>(&notification);
    // Other kinds of notification, emitters without an asset and an inactive or disabled receiver
    // are ignored without error.
    if (emitter == nullptr || !emitter->Asset() || !IsActiveAndEnabled()) {
        return;
    }
    // Copied: a reaction may change this receiver's table.
    if (BoundEvent<>* reaction = GetReaction(emitter->Asset().get())) {
        const BoundEvent<> call = *reaction;
        call.Invoke();
    }
}

void SignalReceiver::ListRefs(RefVisitor& refs) {
    ComponentT::ListRefs(refs);
    refs(_entries);
}

}  // namespace engine
