/*
 * Keeps handlers in one process-wide table by category and calls them with an untyped argument.
 * Attach may tie an entry to a detacher through a DropHook, which leads back into DetachByHook
 * when the detacher drops. The other ways of removal first unsubscribe that hook through
 * RemoveHook. Reset is registered with GameState, so forgetting the game state also empties the
 * bus.
 */
#include "game/Scripts/Basement/GEvent.h"

#include <algorithm>

#include "game/Scripts/Basement/State/GameState.h"

namespace Basement {

// Ties one attachment to its detacher: the detacher's drop removes exactly that attachment, and an
// explicit Detach removes the hook, so a later drop cannot take away someone else's equal handler.
struct GEvent::DropHook {
    // An owned copy, because the category passed to Attach is only a view.
    std::string category;
    IDroppableItem* detacher;

    void OnDrop(IDroppableItem*) { GEvent::DetachByHook(this); }
    ZuvekFramework::AppEngine::DropEvent::Handler AsHandler() { return {this, &DropHook::OnDrop}; }
};

// Created on first use, so it is ready even for code that runs during static initialisation.
GEvent::Items& GEvent::items() {
    static Items items;
    return items;
}

// Unsubscribes before the hook is destroyed; otherwise the detacher would keep a handler pointing
// at freed memory. The detacher must therefore still be alive here.
void GEvent::RemoveHook(Attachment& attachment) {
    if (attachment.hook) {
        attachment.hook->detacher->onDrop().Remove(attachment.hook->AsHandler());
        attachment.hook.reset();
    }
}

void GEvent::Attach(std::string_view category, Handler handler, IDroppableItem* detacher) {
    auto& all = items();
    auto it = all.find(category);
    if (it == all.end()) {
        it = all.emplace(std::string(category), std::vector<Attachment>{}).first;
    }
    Attachment attachment{std::move(handler), nullptr};
    if (detacher != nullptr) {
        // The hook lives on the heap, so the address held by the detacher stays valid when the
        // vector moves its attachments.
        attachment.hook = std::make_unique<DropHook>(DropHook{std::string(category), detacher});
        detacher->onDrop().Add(attachment.hook->AsHandler());
    }
    it->second.push_back(std::move(attachment));
}

void GEvent::Detach(std::string_view category, const Handler& handler) {
    auto& all = items();
    auto it = all.find(category);
    if (it == all.end()) {
        return;
    }
    auto& list = it->second;
    auto found =
        std::find_if(list.begin(), list.end(), [&](const Attachment& a) { return a.handler == handler; });
    if (found == list.end()) {
        return;
    }
    RemoveHook(*found);
    list.erase(found);
    if (list.empty()) {
        all.erase(it);
    }
}

// Matches by the hook's address, not by handler equality. Erasing the attachment destroys the
// hook, so its category must not be read afterwards.
void GEvent::DetachByHook(const DropHook* hook) {
    auto& all = items();
    auto it = all.find(hook->category);
    if (it == all.end()) {
        return;
    }
    auto& list = it->second;
    auto found =
        std::find_if(list.begin(), list.end(), [&](const Attachment& a) { return a.hook.get() == hook; });
    if (found == list.end()) {
        return;
    }
    // The detacher is dropping and empties its own list; the hook dies with the attachment.
    list.erase(found);
    if (list.empty()) {
        all.erase(it);
    }
}

void GEvent::Call(std::string_view category, const std::any& argument) {
    auto& all = items();
    auto it = all.find(category);
    if (it == all.end()) {
        return;
    }
    const auto& list = it->second;
    const std::size_t count = list.size();
    // The set called is the one attached when the raise began; up to three handlers need no allocation.
    if (count <= 3) {
        Handler handlers[3];
        for (std::size_t i = 0; i < count; ++i) {
            // Copies are needed because a handler may attach or detach and so change or erase the
            // list. A handler removed during the raise is still called in that raise.
            handlers[i] = list[i].handler;
        }
        for (std::size_t i = 0; i < count; ++i) {
            handlers[i](argument);
        }
        return;
    }
    std::vector<Handler> handlers;
    handlers.reserve(count);
    for (const auto& attachment : list) {
        handlers.push_back(attachment.handler);
    }
    for (const auto& handler : handlers) {
        handler(argument);
    }
}

void GEvent::DetachCategory(std::string_view category) {
    auto& all = items();
    auto it = all.find(category);
    if (it == all.end()) {
        return;
    }
    for (auto& attachment : it->second) {
        // Hooks must be unsubscribed before the erase below destroys them.
        RemoveHook(attachment);
    }
    all.erase(it);
}

// Gives #0, #1 and so on.
std::string GEvent::GetUniqueCategory() {
    return "#" + std::to_string(uniqueCounter++);
}

bool GEvent::HasCategory(std::string_view category) {
    return items().contains(category);
}

int GEvent::HandlersCount(std::string_view category) {
    auto& all = items();
    auto it = all.find(category);
    return it == all.end() ? 0 : static_cast<int>(it->second.size());
}

void GEvent::Reset() {
    auto& all = items();
    for (auto& [category, list] : all) {
        for (auto& attachment : list) {
            RemoveHook(attachment);
        }
    }
    all.clear();
}

}  // namespace Basement

namespace {

// Forgotten with the rest of the game.
const Basement::GameState::Entry forgotten(Basement::GameState::Stage::Bus, &Basement::GEvent::Reset);

}  // namespace
