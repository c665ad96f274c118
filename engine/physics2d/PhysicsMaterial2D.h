#pragma once

#include <memory>
#include <string>
#include <utility>

namespace engine {

// Surface properties shared by colliders and bodies. Held through std::shared_ptr; a collider or
// body applies the values when the material is assigned, so after changing a shared instance,
// assign it again to update live contacts.
class PhysicsMaterial2D {
public:
    PhysicsMaterial2D() = default;
    explicit PhysicsMaterial2D(std::string name, float friction = 0.4f, float bounciness = 0.0f)
        : _name(std::move(name)), _friction(friction), _bounciness(bounciness) {}

    static std::shared_ptr<PhysicsMaterial2D> Create(std::string name, float friction = 0.4f,
                                                     float bounciness = 0.0f) {
        return std::make_shared<PhysicsMaterial2D>(std::move(name), friction, bounciness);
    }

    const std::string& Name() const noexcept { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    float Friction() const noexcept { return _friction; }
    void SetFriction(float friction) noexcept { _friction = friction; }
    float Bounciness() const noexcept { return _bounciness; }
    void SetBounciness(float bounciness) noexcept { _bounciness = bounciness; }

private:
    std::string _name;
    float _friction = 0.4f;
    float _bounciness = 0.0f;
};

}  // namespace engine
