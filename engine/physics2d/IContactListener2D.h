#pragma once

namespace engine {

class Collision2D;
class Collider2D;

// Implemented by components that want the contacts of their object's colliders (and of the
// colliders attached to their object's body). The physics layer finds them on the object and calls
// them after each step, in the order the contacts happened, also while the component is disabled.
// Trigger hooks receive the other collider.
class IContactListener2D {
public:
    virtual ~IContactListener2D() = default;

    virtual void OnCollisionEnter2D(const Collision2D& collision) { (void)collision; }
    virtual void OnCollisionStay2D(const Collision2D& collision) { (void)collision; }
    virtual void OnCollisionExit2D(const Collision2D& collision) { (void)collision; }
    virtual void OnTriggerEnter2D(Collider2D& other) { (void)other; }
    virtual void OnTriggerStay2D(Collider2D& other) { (void)other; }
    virtual void OnTriggerExit2D(Collider2D& other) { (void)other; }
};

}  // namespace engine
