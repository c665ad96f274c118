#pragma once

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/Delegate.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/_Base/IDroppableItem.h"

namespace Basement {

// The game's string-keyed global event bus. Handlers attach to a category (optionally tied to a
// droppable owner that detaches them when it is dropped) and are called, in attach order, with the one
// untyped argument of each raise. Category names come from GetUniqueCategory (see the CommonEvents and
// CollisionEvents catalogues) and are process-local. Main thread only.
class GEvent {
public:
    using Handler = engine::Delegate<void(const std::any&)>;
    using IDroppableItem = ZuvekFramework::AppEngine::IDroppableItem;

    static void Attach(std::string_view category, Handler handler, IDroppableItem* detacher = nullptr);
    // Removes the first equal handler of the category (and the drop hook of that attachment, if any).
    static void Detach(std::string_view category, const Handler& handler);
    // Calls the handlers attached when the raise began; a handler that throws stops the raise.
    static void Call(std::string_view category, const std::any& argument = {});
    static void DetachCategory(std::string_view category);
    static std::string GetUniqueCategory();

    static bool HasCategory(std::string_view category);
    static int HandlersCount(std::string_view category);
    // Detaches everything, for tests; the unique counter keeps running so catalogue names stay unique.
    static void Reset();

private:
    struct DropHook;
    struct Attachment {
        Handler handler;
        std::unique_ptr<DropHook> hook;
    };
    struct StringHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const noexcept {
            return std::hash<std::string_view>()(text);
        }
    };
    using Items = std::unordered_map<std::string, std::vector<Attachment>, StringHash, std::equal_to<>>;

    static Items& items();
    static void RemoveHook(Attachment& attachment);
    static void DetachByHook(const DropHook* hook);

    static inline int uniqueCounter = 0;
};

}  // namespace Basement
