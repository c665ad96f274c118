#pragma once

#include <memory>
#include <string>

#include "engine/base/Type.h"
#include "engine/storage/Resources.h"
#include "engine/storage/SettingsRegistry.h"
#include "game/GeneralPlugin/Runtime/Scripts/Debug/CustomDebug.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/TypeOf.h"
#include "game/Scripts/Basement/State/GameState.h"

namespace Modules::General::HelperClasses {

// A settings asset reached through a static Instance: loaded once from the resources under the
// simple name of T, or a default-valued T (with a debug warning) when there is no such asset.
// Derive as `class QueueSettings : public ScriptableSingleton<QueueSettings>`. Main thread only.
template <class T>
class ScriptableSingleton {
public:
    // Never null: the asset, or the default object used for the rest of the run.
    static const std::shared_ptr<T>& Instance() {
        auto& cached = CachedInstance();
        TryLoad();
        if (!cached) {
            CustomDebug::LogWarning("No instance of " + FileName() + " found, using default values");
            cached = CreateDefault();
        }
        return cached;
    }

    // Whether an instance is held after one more attempt to load the asset; never makes a default.
    static bool DoesInstanceExist() {
        TryLoad();
        return CachedInstance() != nullptr;
    }

    // Forgets the instance, so the next Instance loads again (with the rest of the game, tests).
    static void ResetInstance() { CachedInstance().reset(); }

protected:
    ScriptableSingleton() = default;

    // The name the asset is looked up by: the simple name of T.
    static std::string FileName() {
        if (engine::SettingsRegistry::IsRegistered<T>()) {
            return engine::SettingsRegistry::NameOf<T>();
        }
        return Ioc::TypeOf<T>().Name();
    }

private:
    static std::shared_ptr<T>& CachedInstance() {
        static std::shared_ptr<T> cachedInstance;
        // Forgotten with the rest of the game, once this T has been asked for.
        static const Basement::GameState::Entry forgotten(Basement::GameState::Stage::Services,
                                                          [] { CachedInstance().reset(); });
        return cachedInstance;
    }

    static void TryLoad() {
        auto& cached = CachedInstance();
        if (!cached && engine::Resources::HasLoader<T>()) {
            cached = engine::Resources::Load<T>(FileName());
        }
    }

    static std::shared_ptr<T> CreateDefault() {
        if (engine::SettingsRegistry::IsRegistered<T>()) {
            return engine::SettingsRegistry::CreateDefault<T>();
        }
        return std::shared_ptr<T>(new T());
    }
};

}  // namespace Modules::General::HelperClasses
