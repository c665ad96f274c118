/*
 * Owns a holder's launchers and passes each call on to them in list order, skipping empty entries.
 * Copying goes through each launcher's Clone, so two lists never share a launcher and a copy
 * starts with settings only.
 */
#include "game/Scripts/Game/Weapons/Typical/Launchers/LauncherList.h"

namespace Game::Weapons::Typical::Launchers {

LauncherList::LauncherList(const LauncherList& other) {
    items.reserve(other.items.size());
    for (const auto& launcher : other.items) {
        // Empty entries are kept, so every launcher has the same index in both lists.
        items.push_back(launcher != nullptr ? launcher->Clone() : nullptr);
    }
}

LauncherList& LauncherList::operator=(const LauncherList& other) {
    if (this != &other) {
        // The clones are made before `items` is touched, so an exception from Clone leaves this
        // list as it was. The replaced launchers are destroyed without a Drop call from here.
        LauncherList copy(other);
        items = std::move(copy.items);
    }
    return *this;
}

void LauncherList::InitAll(WeaponItem* weaponItem,
                           const std::shared_ptr<LauncherBase::WeaponConfig>& weaponConfig) {
    for (const auto& launcher : items) {
        if (launcher != nullptr) {
            launcher->Init(weaponItem, weaponConfig);
        }
    }
}

void LauncherList::LaunchAll(bool isRevert) {
    for (const auto& launcher : items) {
        if (launcher != nullptr) {
            launcher->Launch(isRevert);
        }
    }
}

// The dropped launchers stay in the list until it is destroyed or assigned to.
void LauncherList::DropAll() {
    for (const auto& launcher : items) {
        if (launcher != nullptr) {
            launcher->Drop();
        }
    }
}

void LauncherList::ListRefs(engine::RefVisitor& refs) {
    for (const auto& launcher : items) {
        if (launcher != nullptr) {
            launcher->ListRefs(refs);
        }
    }
}

}  // namespace Game::Weapons::Typical::Launchers
