#pragma once

#include <memory>
#include <vector>

#include "engine/anim/timeline/INotificationReceiver.h"
#include "engine/anim/timeline/SignalAsset.h"
#include "engine/scene/BoundEvent.h"
#include "engine/scene/ComponentT.h"

namespace engine {

// Maps signal assets to reactions on the object a signal track is bound to. A reaction is a bound
// event: `AddBound(target, &T::Method)` for a call without argument, or with a stored argument
// (a string, a bool, an object reference) for the calls that take one.
class SignalReceiver : public ComponentT<SignalReceiver>, public INotificationReceiver {
public:
    // The reaction for the asset, made empty on first use.
    BoundEvent<>& Reaction(const std::shared_ptr<SignalAsset>& asset);
    // The reaction for the asset, or nullptr.
    BoundEvent<>* GetReaction(const SignalAsset* asset);
    void Remove(const SignalAsset* asset);
    std::size_t Count() const noexcept { return _entries.size(); }

    void OnNotify(Playable origin, INotification& notification, Object* context) override;

protected:
    void ListRefs(RefVisitor& refs) override;

private:
    struct Entry {
        std::shared_ptr<SignalAsset> asset;
        BoundEvent<> reaction;
        void ListRefs(RefVisitor& refs) { reaction.ListRefs(refs); }
    };
    std::vector<Entry> _entries;
};

}  // namespace engine
