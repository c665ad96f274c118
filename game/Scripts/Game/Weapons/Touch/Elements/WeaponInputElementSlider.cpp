/*
 * Keeps a knob on a straight track and the element's value in step. A touch shifts the knob by the
 * finger's movement since the last update and reads the value from the knob's new place, while
 * SetInputElementValue goes the other way and places the knob from the value. Corrections in the
 * base class reach the knob through that override. Without Start, End and Knob the knob stays put.
 */
#include "game/Scripts/Game/Weapons/Touch/Elements/WeaponInputElementSlider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/RefVisitor.h"

namespace Game::Weapons::Touch::Elements {

void WeaponInputElementSlider::Awake() {
    WeaponInputElement::Awake();
    if (Knob.Get() != nullptr && Start.Get() != nullptr) {
        Knob->SetPosition(Start->Position());
    }
}

engine::Vector2 WeaponInputElementSlider::TrackDirection(float* length) const {
    const engine::Vector3 d = End->Position() - Start->Position();
    const float l = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    *length = l;
    // The guard avoids dividing by a length near zero; with the zero vector, projections on the
    // track come out as 0.
    if (l <= 0.00001f) {
        return engine::Vector2(0.0f, 0.0f);
    }
    return engine::Vector2(d.x / l, d.y / l);
}

void WeaponInputElementSlider::UpdateTouch(int, const engine::Vector2& position) {
    if (Start.Get() == nullptr || End.Get() == nullptr || Knob.Get() == nullptr) {
        return;
    }
    const engine::Vector3 world = GetTouchWorldPos(position);
    const engine::Vector2 finger(world.x, world.y);
    float length = 0.0f;
    const engine::Vector2 u = TrackDirection(&length);
    const engine::Vector3 start = Start->Position();
    const engine::Vector3 knob = Knob->Position();
    // Adds the knob's present distance along the track to the finger's shift along it. On a
    // horizontal track of length 4, a knob at 1 and a finger moved by (0.5, 2) give 1.5, so the
    // value becomes 0.375.
    const float along = u.x * (knob.x - start.x) + u.y * (knob.y - start.y) +
                        u.x * (finger.x - prevTouchPos.x) + u.y * (finger.y - prevTouchPos.y);
    const float p = std::clamp(along, 0.0f, length);
    Knob->SetPosition(engine::Vector3(start.x + u.x * p, start.y + u.y * p, start.z));
    // A track of no length has no place to read; its knob stays at the start with the value 0.
    ElementValue(length > 0.00001f ? p / length : 0.0f);
    prevTouchPos = finger;
}

void WeaponInputElementSlider::EndTouch(int fingerId, const engine::Vector2& position) {
    WeaponInputElement::EndTouch(fingerId, position);
    if (isStopSoundOnEndTouch) {
        StopChangeSound();
    }
}

void WeaponInputElementSlider::SetInputElementValue(float value) {
    ElementValue(value);
    if (Start.Get() == nullptr || End.Get() == nullptr || Knob.Get() == nullptr) {
        return;
    }
    const engine::Vector3 start = Start->Position();
    // Reads the value back through the getter, so an input outside 0..1 puts the knob at an end of
    // the track, not beyond it.
    Knob->SetPosition(start + (End->Position() - start) * ElementValue());
}

void WeaponInputElementSlider::ListRefs(engine::RefVisitor& refs) {
    WeaponInputElement::ListRefs(refs);
    refs(Start);
    refs(End);
    refs(Knob);
}

}  // namespace Game::Weapons::Touch::Elements
