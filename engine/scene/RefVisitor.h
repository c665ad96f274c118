#pragma once

#include <array>
#include <vector>

#include "engine/scene/Ref.h"

namespace engine {

// What a component's ListRefs hands its Ref fields to. The copier uses it to point references that
// lead into a copied hierarchy at the copies; references to anything outside stay as they are.
class RefVisitor {
public:
    virtual ~RefVisitor() = default;

    template <class T>
    void operator()(Ref<T>& ref) {
        Object* original = ref.GetObject();
        if (original == nullptr) {
            return;
        }
        if (Object* replacement = Map(original, &ref); replacement != nullptr && replacement != original) {
            ref = Ref<T>(dynamic_cast<T*>(replacement));
        }
    }
    template <class T>
    void operator()(std::vector<Ref<T>>& refs) {
        for (Ref<T>& ref : refs) {
            (*this)(ref);
        }
    }
    template <class T, std::size_t N>
    void operator()(std::array<Ref<T>, N>& refs) {
        for (Ref<T>& ref : refs) {
            (*this)(ref);
        }
    }
    // Anything else with its own ListRefs (BoundEvent, plain structs held by value).
    template <class T>
    requires requires(T& value, RefVisitor& visitor) { value.ListRefs(visitor); }
    void operator()(T& value) { value.ListRefs(*this); }
    template <class T>
    requires requires(T& value, RefVisitor& visitor) { value.ListRefs(visitor); }
    void operator()(std::vector<T>& values) {
        for (T& value : values) {
            value.ListRefs(*this);
        }
    }
    template <class A, class B, class... Rest>
    void operator()(A& first, B& second, Rest&... rest) {
        (*this)(first);
        (*this)(second);
        ((*this)(rest), ...);
    }

protected:
    // The object that replaces `original` (held by the handle at `field`), or nullptr to keep it.
    virtual Object* Map(Object* original, const void* field) = 0;
};

}  // namespace engine
