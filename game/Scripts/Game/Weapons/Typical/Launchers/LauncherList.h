#pragma once

#include <memory>
#include <vector>

#include "game/Scripts/Game/Weapons/Typical/Launchers/LauncherBase.h"

namespace Game::Weapons::Typical::Launchers {

// A holder's list of launchers; an entry may be empty (an unset slot of the template).
class LauncherList {
public:
    LauncherList() = default;
    // Clones every launcher of the other list (empty entries stay empty).
    LauncherList(const LauncherList& other);
    LauncherList& operator=(const LauncherList& other);
    LauncherList(LauncherList&&) noexcept = default;
    LauncherList& operator=(LauncherList&&) noexcept = default;

    // Adds the launcher and answers it, for template builders.
    template <class T>
    T* Add(std::unique_ptr<T> launcher) {
        T* added = launcher.get();
        items.push_back(std::move(launcher));
        return added;
    }
    void AddEmpty() { items.emplace_back(); }

    void InitAll(WeaponItem* weaponItem, const std::shared_ptr<LauncherBase::WeaponConfig>& weaponConfig);
    void LaunchAll(bool isRevert);
    void DropAll();
    void ListRefs(engine::RefVisitor& refs);

    const std::vector<std::unique_ptr<LauncherBase>>& Items() const { return items; }
    bool Empty() const { return items.empty(); }

private:
    std::vector<std::unique_ptr<LauncherBase>> items;
};

}  // namespace Game::Weapons::Typical::Launchers
