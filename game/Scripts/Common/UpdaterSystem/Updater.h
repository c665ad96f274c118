#pragma once

#include <memory>
#include <type_traits>
#include <vector>

#include "engine/base/Type.h"
#include "game/Scripts/Common/UpdaterSystem/IFixedUpdatable.h"
#include "game/Scripts/Common/UpdaterSystem/ILateUpdatable.h"
#include "game/Scripts/Common/UpdaterSystem/ISecondUpdatable.h"
#include "game/Scripts/Common/UpdaterSystem/IUpdatable.h"

namespace Common::UpdaterSystem {

// The process-wide registry of per-frame, per-physics-step, late and once-a-second callbacks.
// Components register when enabled and unregister when disabled; the game's loop driver runs the
// four passes. A pass calls the participants as they were when it began: a registration made
// during a pass counts from the next pass, and a participant removed during a pass is not called
// for the rest of it either (it may be about to be freed). Main thread only.
class Updater : public IUpdatable, public IFixedUpdatable, public ILateUpdatable {
public:
    static Updater& Instance();
    // Drops the registry; the next Instance is a new, empty one (tests).
    static void ResetInstance();

    // Appends the object's operation to the list of every contract it implements (once per call,
    // so an object registered twice is called twice per pass).
    template <class T>
    void Register(T* object) {
        static_assert(std::is_polymorphic_v<T>, "an Updater participant implements its contracts virtually");
        if (object == nullptr) {
            return;
        }
        onUpdate.Add(dynamic_cast<IUpdatable*>(object));
        onFixedUpdate.Add(dynamic_cast<IFixedUpdatable*>(object));
        onLateUpdate.Add(dynamic_cast<ILateUpdatable*>(object));
        onSecondUpdate.Add(dynamic_cast<ISecondUpdatable*>(object));
    }
    // Removes the last occurrence of the object's operation from each of its lists; nothing when
    // it is not there.
    template <class T>
    void Unregister(T* object) {
        static_assert(std::is_polymorphic_v<T>, "an Updater participant implements its contracts virtually");
        if (object == nullptr) {
            return;
        }
        onUpdate.Remove(dynamic_cast<IUpdatable*>(object));
        onFixedUpdate.Remove(dynamic_cast<IFixedUpdatable*>(object));
        onLateUpdate.Remove(dynamic_cast<ILateUpdatable*>(object));
        onSecondUpdate.Remove(dynamic_cast<ISecondUpdatable*>(object));
    }

    void CustomUpdate(float deltaTime) override;
    void CustomFixedUpdate(float fixedDeltaTime) override;
    void CustomLateUpdate(float deltaTime) override;
    void CustomSecondUpdate();

    int UpdateCount() const noexcept { return onUpdate.Count(); }
    int FixedUpdateCount() const noexcept { return onFixedUpdate.Count(); }
    int LateUpdateCount() const noexcept { return onLateUpdate.Count(); }
    int SecondUpdateCount() const noexcept { return onSecondUpdate.Count(); }

private:
    // An ordered list replaced on every change, never changed in place, so a running pass keeps
    // its snapshot; each entry knows whether it was removed since.
    template <class I>
    class List {
    public:
        void Add(I* target) {
            if (target == nullptr) {
                return;
            }
            auto copy = std::make_shared<Entries>(*entries);
            copy->push_back(std::make_shared<Entry>(Entry{target, false}));
            entries = std::move(copy);
        }
        void Remove(I* target) {
            if (target == nullptr) {
                return;
            }
            for (auto it = entries->rbegin(); it != entries->rend(); ++it) {
                if ((*it)->target == target) {
                    (*it)->removed = true;
                    auto copy = std::make_shared<Entries>(*entries);
                    copy->erase(copy->begin() + (entries->rend() - it - 1));
                    entries = std::move(copy);
                    return;
                }
            }
        }
        template <class F>
        void Pass(F&& call) const {
            const std::shared_ptr<const Entries> snapshot = entries;
            for (const auto& entry : *snapshot) {
                if (!entry->removed) {
                    call(*entry->target);
                }
            }
        }
        int Count() const noexcept { return static_cast<int>(entries->size()); }

    private:
        struct Entry {
            I* target;
            bool removed;
        };
        using Entries = std::vector<std::shared_ptr<Entry>>;
        std::shared_ptr<const Entries> entries = std::make_shared<const Entries>();
    };

    List<IUpdatable> onUpdate;
    List<IFixedUpdatable> onFixedUpdate;
    List<ILateUpdatable> onLateUpdate;
    List<ISecondUpdatable> onSecondUpdate;
};

}  // namespace Common::UpdaterSystem

ENGINE_REGISTER_TYPE(Common::UpdaterSystem::Updater, "Common.UpdaterSystem", "Updater",
                     Common::UpdaterSystem::IUpdatable, Common::UpdaterSystem::IFixedUpdatable,
                     Common::UpdaterSystem::ILateUpdatable);
