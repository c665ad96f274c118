/*
 * Lets a slider's knob travel on after release. While the finger moves, its speed is measured; on
 * lifting, the nearer past of that movement picks the end to aim for, and Update then advances the
 * glide frame by frame. The glide moves the knob first and derives the value from where it lands,
 * so events and sounds pass through the same setter as during a touch.
 */
#include "game/Scripts/Game/Weapons/Touch/Elements/WeaponInputElementSliderWithDeceleration.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Time.h"

namespace Game::Weapons::Touch::Elements {

namespace {

float Length(float x, float y) {
    return std::sqrt(x * x + y * y);
}

}  // namespace

void WeaponInputElementSliderWithDeceleration::OnDestroy() {
    WeaponInputElementSlider::OnDestroy();
    StopMovementToTarget();
}

void WeaponInputElementSliderWithDeceleration::Update() {
    WeaponInputElementSlider::Update();
    if (gliding) {
        GlideStep();
    }
}

Common::Touch::ITouchHandler* WeaponInputElementSliderWithDeceleration::StartTouch(
    int fingerId, const engine::Vector2& position) {
    // The base call decides whether the finger takes the knob; a touch outside the area returns
    // null and leaves the glide running.
    ITouchHandler* taken = WeaponInputElementSlider::StartTouch(fingerId, position);
    if (taken != nullptr && gliding) {
        StopMovementToTarget();
        const engine::Vector3 world = GetTouchWorldPos(position);
        // Restarts the measurement at the finger, so the first update after an interrupted glide
        // does not count the distance from the previous touch.
        prevPosition = engine::Vector2(world.x, world.y);
    }
    return taken;
}

void WeaponInputElementSliderWithDeceleration::UpdateTouch(int fingerId, const engine::Vector2& position) {
    WeaponInputElementSlider::UpdateTouch(fingerId, position);
    const engine::Vector3 world = GetTouchWorldPos(position);
    const float delta = engine::Time::DeltaTime();
    // Only the vertical movement counts; a frame of no time measures no speed.
    currentSpeed = delta > 0.0f ? std::fabs(world.y - prevPosition.y) / delta : 0.0f;
    // Stored only after the speed is taken from the old position; EndTouch also compares against
    // it to find the direction.
    prevPosition = engine::Vector2(world.x, world.y);
}

void WeaponInputElementSliderWithDeceleration::EndTouch(int fingerId, const engine::Vector2& position) {
    WeaponInputElementSlider::EndTouch(fingerId, position);
    if (Start.Get() == nullptr || End.Get() == nullptr || Knob.Get() == nullptr) {
        return;
    }
    const engine::Vector3 world = GetTouchWorldPos(position);
    float length = 0.0f;
    const engine::Vector2 u = TrackDirection(&length);
    // The sign of the movement projected on the track picks the end: on a track pointing right, a
    // finger going from x = 3 to 2.5 gives -0.5, so the glide heads for Start. Zero counts as
    // forwards.
    const bool backwards = u.x * (world.x - prevPosition.x) + u.y * (world.y - prevPosition.y) < 0.0f;
    const engine::Vector3 end = backwards ? Start->Position() : End->Position();
    target = engine::Vector2(end.x, end.y);
    StartMovement();
}

void WeaponInputElementSliderWithDeceleration::StartMovement() {
    StopMovementToTarget();
    // No glide follows a release this slow, so no later step would silence the sound; it is
    // stopped here.
    if (currentSpeed <= 0.01f) {
        StopChangeSound();
        return;
    }
    currentSpeed = std::min(currentSpeed, MaxSpeed);
    gliding = true;
    GlideStep();
}

void WeaponInputElementSliderWithDeceleration::StopMovementToTarget() {
    gliding = false;
}

void WeaponInputElementSliderWithDeceleration::GlideStep() {
    if (Start.Get() == nullptr || End.Get() == nullptr || Knob.Get() == nullptr) {
        gliding = false;
        return;
    }
    const engine::Vector3 knob = Knob->Position();
    const float dirX = target.x - knob.x;
    const float dirY = target.y - knob.y;
    const float distance = Length(dirX, dirY);
    // With a limit of 0 or more, a knob already on its target returns here, before the direction
    // is divided by the distance.
    if (distance <= MinDistanceToObjectToStop) {
        StopChangeSound();
        currentSpeed = 0.0f;
        gliding = false;
        return;
    }
    const float delta = engine::Time::DeltaTime();
    // A speed of 2 with a deceleration of 5 and a frame of 0.1 s drops to 1.5, if MaxSpeed allows
    // it, and moves the knob by 0.15.
    currentSpeed = Decceleration == 0.0f ? MaxSpeed : currentSpeed - Decceleration * delta;
    // The inner max keeps the upper bound from falling below 0, since std::clamp requires ordered
    // bounds.
    currentSpeed = std::clamp(currentSpeed, 0.0f, std::max(MaxSpeed, 0.0f));
    // Capping the move at the remaining distance keeps the knob from overshooting its target and
    // turning back.
    const float move = std::min(currentSpeed * delta, distance);
    Knob->SetPosition(
        engine::Vector3(knob.x + dirX / distance * move, knob.y + dirY / distance * move, 0.0f));
    const engine::Vector3 start = Start->Position();
    const engine::Vector3 end = End->Position();
    const engine::Vector3 placed = Knob->Position();
    const float track = Length(end.x - start.x, end.y - start.y);
    ElementValue(track > 0.0f ? Length(placed.x - start.x, placed.y - start.y) / track : 0.0f);
    if (currentSpeed == 0.0f) {
        // Slowed to a stop short of its end: nothing more would move it.
        StopChangeSound();
        gliding = false;
    }
}

}  // namespace Game::Weapons::Touch::Elements
