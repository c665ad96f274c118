#pragma once

#include <memory>

namespace engine {
class RefVisitor;
}

namespace Game::Weapons::Timelines {

// A small animation a timeline launcher runs beside its timeline. Like launchers, a copied holder
// clones it (Clone) and lets it remap its scene references (ListRefs).
class IWeaponAdditionalAnimation {
public:
    virtual ~IWeaponAdditionalAnimation() = default;

    virtual bool IsOnce() const = 0;
    virtual void StartAnimation() = 0;
    virtual void StopAnimation() = 0;

    virtual std::unique_ptr<IWeaponAdditionalAnimation> Clone() const = 0;
    virtual void ListRefs(engine::RefVisitor& refs) = 0;
};

}  // namespace Game::Weapons::Timelines
