#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/Scripts/Game/Weapons/Touch/Elements/WeaponInputElement.h"

namespace Game::Weapons::Touch::Elements {

// A knob on a straight track from `Start` (value 0) to `End` (value 1). The knob follows the
// finger's movement projected on the track, not the finger's position; a track whose ends coincide
// keeps its knob still.
class WeaponInputElementSlider : public engine::ComponentT<WeaponInputElementSlider, WeaponInputElement> {
public:
    engine::Ref<engine::Transform> Start;
    engine::Ref<engine::Transform> End;
    engine::Ref<engine::Transform> Knob;
    bool isStopSoundOnEndTouch = true;

    // Places the knob at `Start`.
    void Awake() override;
    void UpdateTouch(int fingerId, const engine::Vector2& position) override;
    void EndTouch(int fingerId, const engine::Vector2& position) override;
    void SetInputElementValue(float value) override;

    void ListRefs(engine::RefVisitor& refs) override;

protected:
    // The unit vector from `Start` to `End` in x and y (zero for a track shorter than 1e-5) and
    // the track's length.
    engine::Vector2 TrackDirection(float* length) const;
};

}  // namespace Game::Weapons::Touch::Elements
