/*
 * Gives the VM the Android system classes the game reads: the current activity, system settings,
 * the OS release and shared preferences. Register defines the classes and their method bodies;
 * calls from the game then run those lambdas, which lead back to this object's settings map and
 * preference stores. An activity hands out preferences, preferences hand out editors, and an
 * editor collects edits until commit or apply passes them to the store. The mutex guards the
 * settings and the table of stores.
 */
#include "engine/platform/android/FakeAndroidSystem.h"

#include "engine/base/Exceptions.h"
#include "engine/platform/java/JavaException.h"
#include "engine/platform/system/Device.h"
#include "engine/storage/ApplicationPaths.h"
#include "engine/storage/Path.h"

namespace engine {

FakeAndroidSystem::FakeAndroidSystem(JavaVm& vm) : _vm(vm) {
    _settings["accelerometer_rotation"] = 1;
}

void FakeAndroidSystem::Register() {
    // shared_from_this needs an existing shared owner, so this cannot be done in the constructor;
    // the object must be held by a shared_ptr before Register is called.
    auto self = shared_from_this();
    std::weak_ptr<FakeAndroidSystem> weak = self;

    _contentResolver = _vm.NewObject(ContentResolverClassName);
    _activity = _vm.NewObject(ActivityClassName);
    auto resolver = _contentResolver;
    _activity->Methods().Define("getContentResolver", {{}, JavaType::Object(ContentResolverClassName)},
                                [resolver](const JavaArgs&) { return JavaValue(resolver); });
    // The activity outlives nothing but the system it belongs to, so it holds it weakly.
    _activity->Methods().Define(
        "getSharedPreferences",
        {{JavaType::String(), JavaType::Int()}, JavaType::Object(SharedPreferencesClassName)},
        [weak](const JavaArgs& args) {
            auto alive = weak.lock();
            if (!alive) {
                throw JavaException("java.lang.IllegalStateException", "the activity is finished");
            }
            const auto name = JavaResultAs<std::string>(args[0]);
            // The engine's exception is translated, so that the calling side sees a Java exception
            // as it would from a Java method.
            try {
                return JavaValue(alive->NewSharedPreferences(name));
            } catch (const ArgumentException& error) {
                throw JavaException("java.lang.IllegalArgumentException", error.Message());
            }
        });
    _vm.DefineClass(PlayerClassName)
        ->SetStatic("currentActivity", JavaType::Object(ActivityClassName), _activity);

    auto& settings = _vm.DefineClass(SettingsSystemClassName)->StaticMethods();
    // Shared by both getInt overloads. It captures the system strongly, so the settings methods
    // keep it alive for as long as the class holds them. The name is the second argument; the
    // resolver in the first is not used.
    auto readSetting = [self](const JavaArgs& args) -> std::optional<int> {
        std::lock_guard lock(self->_mutex);
        auto found = self->_settings.find(JavaResultAs<std::string>(args[1]));
        return found == self->_settings.end() ? std::nullopt : std::optional<int>(found->second);
    };
    const auto resolverType = JavaType::Object(ContentResolverClassName);
    settings.Define("getInt", {{resolverType, JavaType::String()}, JavaType::Int()},
                    [readSetting](const JavaArgs& args) {
                        auto value = readSetting(args);
                        // Without a default, a missing setting is an error that carries the
                        // setting's name.
                        if (!value) {
                            throw JavaException("android.provider.Settings$SettingNotFoundException",
                                                JavaResultAs<std::string>(args[1]));
                        }
                        return JavaValue(static_cast<std::int32_t>(*value));
                    });
    settings.Define(
        "getInt", {{resolverType, JavaType::String(), JavaType::Int()}, JavaType::Int()},
        [readSetting](const JavaArgs& args) {
            auto value = readSetting(args);
            // The overload with a default never throws for a missing setting. With
            // accelerometer_rotation at its initial 1, a default of 0 gives 1; once the setting is
            // erased, the same call gives 0.
            return JavaValue(value ? static_cast<std::int32_t>(*value) : std::get<std::int32_t>(args[2]));
        });

    _vm.DefineClass(BuildVersionClassName)
        ->SetStatic("RELEASE", JavaType::String(), JavaValue(Device::OperatingSystemVersion()));
}

// No value removes the setting, which makes the two getInt overloads behave differently: one
// throws, the other returns its default.
void FakeAndroidSystem::SetSystemSetting(const std::string& name, std::optional<int> value) {
    std::lock_guard lock(_mutex);
    if (value) {
        _settings[name] = *value;
    } else {
        _settings.erase(name);
    }
}

void FakeAndroidSystem::SetRelease(const std::string& release) {
    // Replaces the value that Register took from the device, so it has to be called after Register
    // to last.
    _vm.DefineClass(BuildVersionClassName)->SetStatic("RELEASE", JavaType::String(), JavaValue(release));
}

JavaObjectRef FakeAndroidSystem::NewSharedPreferences(const std::string& name) {
    std::shared_ptr<SharedPreferencesFile> file;
    {
        // One store per name for the life of the process, as the platform caches them.
        std::lock_guard lock(_mutex);
        // Indexing creates an empty slot for a new name, which is filled just below under the same
        // lock, so two threads asking for one name get the same store.
        auto& slot = _preferences[name];
        if (!slot) {
            slot = std::make_shared<SharedPreferencesFile>(
                Path::Combine(ApplicationPaths::PersistentDataPath(), "shared_prefs"), name);
        }
        file = slot;
    }
    // Each call makes a new Java object, but objects of the same name share one store and so see
    // each other's committed edits.
    auto preferences = _vm.NewObject(SharedPreferencesClassName);
    preferences->Methods().Define("getString", {{JavaType::String(), JavaType::String()}, JavaType::String()},
                                  [file](const JavaArgs& args) {
                                      auto value = file->Get(JavaResultAs<std::string>(args[0]));
                                      // For a missing key the default argument is passed back
                                      // untouched, so a null default comes back as null.
                                      return value ? JavaValue(*value) : args[1];
                                  });
    // The preferences object holds its store strongly but the system weakly: getString keeps
    // working after the system is gone, while edit throws.
    std::weak_ptr<FakeAndroidSystem> weak = shared_from_this();
    preferences->Methods().Define(
        "edit", {{}, JavaType::Object(EditorClassName)}, [weak, file](const JavaArgs&) {
            auto alive = weak.lock();
            if (!alive) {
                throw JavaException("java.lang.IllegalStateException", "the activity is finished");
            }
            return JavaValue(alive->NewEditor(file));
        });
    return preferences;
}

// The editor's methods share one list of pending edits, kept in call order. Putting "a" and then
// removing it hands the store two edits, the put followed by the removal. Until commit or apply,
// nothing reaches the store.
JavaObjectRef FakeAndroidSystem::NewEditor(std::shared_ptr<SharedPreferencesFile> file) {
    struct Pending {
        std::mutex mutex;
        std::vector<SharedPreferencesFile::Edit> edits;
    };
    auto pending = std::make_shared<Pending>();
    auto editor = _vm.NewObject(EditorClassName);
    // The lambdas are stored in the editor's own method table, so a strong reference to it would
    // form a cycle and the editor would never be freed.
    std::weak_ptr<JavaObject> weakEditor = editor;  // an editor returns itself from put and remove
    const auto editorType = JavaType::Object(EditorClassName);
    editor->Methods().Define("putString", {{JavaType::String(), JavaType::String()}, editorType},
                             [pending, weakEditor](const JavaArgs& args) {
                                 std::lock_guard lock(pending->mutex);
                                 const auto* value = std::get_if<std::string>(&args[1]);
                                 // Putting null removes the key, as on the platform.
                                 pending->edits.emplace_back(
                                     JavaResultAs<std::string>(args[0]),
                                     value ? std::optional<std::string>(*value) : std::nullopt);
                                 return JavaValue(weakEditor.lock());
                             });
    editor->Methods().Define(
        "remove", {{JavaType::String()}, editorType}, [pending, weakEditor](const JavaArgs& args) {
            std::lock_guard lock(pending->mutex);
            pending->edits.emplace_back(JavaResultAs<std::string>(args[0]), std::nullopt);
            return JavaValue(weakEditor.lock());
        });
    auto commit = [pending, file] {
        std::vector<SharedPreferencesFile::Edit> edits;
        {
            // Swapping takes the edits out under the lock and leaves the list empty, so a second
            // commit does not repeat them. The store is written after the lock is released.
            std::lock_guard lock(pending->mutex);
            edits.swap(pending->edits);
        }
        return file->Commit(edits);
    };
    editor->Methods().Define("commit", {{}, JavaType::Boolean()},
                             [commit](const JavaArgs&) { return JavaValue(commit()); });
    // Runs the same commit before returning and drops its result; a caller that needs to know the
    // outcome has to use commit.
    editor->Methods().Define("apply", {{}, JavaType::Void()}, [commit](const JavaArgs&) {
        commit();
        return JavaValue();
    });
    return editor;
}

}  // namespace engine
