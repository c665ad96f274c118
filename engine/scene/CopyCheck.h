#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;
class Object;

// Catches copies that still point into what they were copied from. Instantiate remaps only the
// Ref fields a component lists in ListRefs; after the remap this walks every copied component and
// reports each handle that still leads into the source hierarchy: a listed one (an engine fault), or
// one found by scanning the component's own bytes for handles into the source that ListRefs did not
// list (a field someone forgot). Handles to objects outside the source are left alone. Runs after
// every Instantiate in builds without NDEBUG, or with the TOBBLE_VALIDATE option; compiled out
// otherwise. See docs/scene.md ("Templates and copies").
class CopyCheck {
public:
#if !defined(NDEBUG) || defined(TOBBLE_VALIDATE)
    static constexpr bool Enabled = true;
#else
    static constexpr bool Enabled = false;
#endif

    // `copies` maps each source object (game objects, transforms, components) to its copy;
    // `components` are the copied components. Logs one error per offending handle and returns how
    // many there were.
    static std::size_t Run(const std::unordered_map<const Object*, Object*>& copies,
                           const std::vector<Component*>& components);
};

}  // namespace engine
