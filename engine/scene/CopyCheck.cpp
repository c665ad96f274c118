/*
 * Searches copied components for handles that still lead into the objects they were copied from.
 * Run gathers the cells of the source objects into a set, then takes each component through two
 * passes. ListRefs with a ListedRefs visitor reports listed handles into the source and records
 * the field addresses it is shown; ScanUnlisted then goes through the raw bytes and skips those
 * addresses. The visitor must go first, or the scan would report listed handles as unlisted.
 */
#include "engine/scene/CopyCheck.h"

#include <cstring>
#include <string>
#include <type_traits>
#include <unordered_set>

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/GuardedCall.h"
#include "engine/scene/RefVisitor.h"

namespace engine {

namespace {

// The scan reads handles out of raw bytes: a handle starts with its cell pointer (see Ref).
static_assert(std::is_trivially_copyable_v<Ref<Object>>);
static_assert(sizeof(Ref<Object>) == 3 * sizeof(void*));

using SourceCells = std::unordered_set<const ObjectSlot*>;

std::string PathOf(const GameObject& object) {
    std::string path = object.Name();
    // Climbs the parents and puts each name in front: for C under B under A, the path grows from C
    // to B/C to A/B/C.
    for (const Transform* parent = object.GetTransform().Parent(); parent != nullptr;
         parent = parent->Parent()) {
        path = parent->GetGameObject().Name() + "/" + path;
    }
    return path;
}

std::string Describe(const Object& target) {
    const auto* component = dynamic_cast<const Component*>(&target);
    // Whatever is not a component is cast to GameObject without a check, so a target has to be one
    // or the other.
    const GameObject& object =
        component != nullptr ? component->GetGameObject() : static_cast<const GameObject&>(target);
    return "'" + PathOf(object) + "' " + GuardedCall::TypeNameOf(target);
}

void Report(const Component& component, const Object& target, const std::string& problem) {
    const std::string where = PathOf(component.GetGameObject());
    Log::Error("'" + where + "' " + GuardedCall::TypeNameOf(component) +
                   " still points into the original after Instantiate: " + problem + " (to " +
                   Describe(target) + ").",
               where);
}

// Walks a copied component's listed handles: remembers where they are and reports any that the
// copier left pointing into the source.
class ListedRefs final : public RefVisitor {
public:
    ListedRefs(const SourceCells& source, const Component& component)
        : _source(source), _component(component) {}

    std::unordered_set<const void*> fields;
    std::size_t faults = 0;

protected:
    Object* Map(Object* original, const void* field) override {
        fields.insert(field);
        if (_source.contains(original->Slot())) {
            Report(_component, *original, "a Ref listed in ListRefs was not remapped (an engine fault)");
            ++faults;
        }
        return nullptr;
    }

private:
    const SourceCells& _source;
    const Component& _component;
};

// Looks through the component's own bytes for live handles into the source that were not listed.
std::size_t ScanUnlisted(const SourceCells& source, const Component& component,
                         const std::unordered_set<const void*>& listed) {
    // The dynamic_cast to a void pointer gives the start of the most derived object, which is
    // where the ObjectSize bytes begin.
    const auto* bytes = static_cast<const unsigned char*>(dynamic_cast<const void*>(&component));
    const std::size_t size = component.ObjectSize();
    std::size_t faults = 0;
    // Tries each aligned offset at which a whole handle still fits. With 8-byte pointers a handle
    // takes 24 bytes, so in a 64-byte component the last offset tried is 40.
    for (std::size_t offset = 0; offset + sizeof(Ref<Object>) <= size; offset += alignof(Ref<Object>)) {
        const ObjectSlot* cell = nullptr;
        std::memcpy(&cell, bytes + offset, sizeof(cell));
        if (!source.contains(cell) || listed.contains(bytes + offset)) {
            continue;
        }
        // A matching cell pointer alone may belong to a stale handle, so the whole handle is
        // rebuilt and asked for its object.
        Ref<Object> handle;
        std::memcpy(static_cast<void*>(&handle), bytes + offset, sizeof(handle));
        if (const Object* target = handle.GetObject()) {  // the generation matches: a live handle
            Report(component, *target,
                   "the Ref at byte offset " + std::to_string(offset) + " is not listed in ListRefs");
            ++faults;
        }
    }
    return faults;
}

}  // namespace

std::size_t CopyCheck::Run(const std::unordered_map<const Object*, Object*>& copies,
                           const std::vector<Component*>& components) {
    SourceCells source;
    source.reserve(copies.size());
    for (const auto& [original, copy] : copies) {
        source.insert(original->Slot());
    }
    std::size_t faults = 0;
    for (Component* component : components) {
        ListedRefs listed(source, *component);
        component->ListRefs(listed);
        faults += listed.faults + ScanUnlisted(source, *component, listed.fields);
    }
    return faults;
}

}  // namespace engine
