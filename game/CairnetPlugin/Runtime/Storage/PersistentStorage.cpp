/*
 * Keeps texts in Android shared preferences by calling Java methods from C++. Each public
 * operation runs its Java work inside RunOnBridge, which attaches the thread and turns a
 * std::exception into a log line. Set and Remove share Commit, which opens the preferences, takes
 * an editor, applies the edit and commits; Get reads directly. Results leave the lambdas through
 * captured locals, whose starting values are the answer when a step fails.
 */
#include "game/CairnetPlugin/Runtime/Storage/PersistentStorage.h"

#include <exception>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/android/FakeAndroidSystem.h"
#include "engine/platform/java/JavaVm.h"
#include "game/GeneralPlugin/Runtime/Scripts/Debug/CustomDebug.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/ThreadDispatcher.h"

namespace Modules::Cairnet::Storage {

namespace {

constexpr const char* LogContext = "PersistentStorage";

const char* BoolText(bool value) {
    return value ? "True" : "False";
}

// The store keeps identifiers (the install uid among them): a log line tells only whether a value
// is there and its length.
std::string Hidden(const std::string& value) {
    // The text "abc" is logged as "<hidden, 3 chars>". The number is size(), so it counts bytes.
    return value.empty() ? std::string("<empty>") : "<hidden, " + std::to_string(value.size()) + " chars>";
}

engine::JavaObjectRef OpenPreferences() {
    auto activity = engine::JavaVm::Instance()
                        .FindClass(engine::FakeAndroidSystem::PlayerClassName)
                        ->GetStatic<engine::JavaObjectRef>("currentActivity");
    // Without a current activity there is nothing to ask for preferences; callers must test the
    // result for null before using it.
    if (!activity) {
        return nullptr;
    }
    return activity->Call<engine::JavaObjectRef>(
        "getSharedPreferences",
        {std::string(PersistentStorage::SharedPreferencesFileName), PersistentStorage::PrivateMode});
}

// Runs a Java-side step attached to the VM; a failure is logged (never its values) and reported.
template <class F>
bool RunOnBridge(const char* operation, F&& step) {
    try {
        General::ThreadDispatcher::CheckThreadAttach(step);
        // True means only that the step did not throw. Commit's step can return early without
        // preferences and still count as run, which is why Commit answers with its own flag.
        return true;
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("Persistent Storage: ") + operation + " failed: " + error.what(),
                           LogContext);
        return false;
    }
}

bool Commit(const char* operation, const std::function<void(const engine::JavaObjectRef&)>& edit) {
    // Stays false unless the Java commit answers true, so missing preferences, a missing editor
    // and an exception all look the same to the caller.
    bool result = false;
    RunOnBridge(operation, [&] {
        auto preferences = OpenPreferences();
        if (!preferences) {
            return;
        }
        auto editor = preferences->Call<engine::JavaObjectRef>("edit");
        if (!editor) {
            return;
        }
        // The edit only stages its change in the editor; commit then writes it synchronously and
        // tells whether that worked. An edit that throws skips the commit, so nothing is stored.
        edit(editor);
        result = editor->Call<bool>("commit");
    });
    return result;
}

}  // namespace

engine::JavaObjectRef PersistentStorage::GetSharedPreferences() {
    engine::JavaObjectRef preferences;
    RunOnBridge("GetSharedPreferences", [&] { preferences = OpenPreferences(); });
    return preferences;
}

bool PersistentStorage::Set(const std::string& key, const std::string& value) {
    const bool result = Commit("Set", [&](const engine::JavaObjectRef& editor) {
        editor->Call<engine::JavaObjectRef>("putString", {key, value});
    });
    General::CustomDebug::Log(std::string("Persistent Storage: Set with result ") + BoolText(result) +
                              " for key " + key + " and value " + Hidden(value));
    return result;
}

std::string PersistentStorage::Get(const std::string& key) {
    std::string value;
    RunOnBridge("Get", [&] {
        if (auto preferences = OpenPreferences()) {
            // The second argument is the default for an absent key, so a missing key, a stored
            // empty text and a failed call all give the empty text.
            value = preferences->Call<std::string>("getString", {key, std::string()});
        }
    });
    General::CustomDebug::Log("Persistent Storage: Get " + Hidden(value) + " for key " + key);
    return value;
}

bool PersistentStorage::Remove(const std::string& key) {
    const bool result = Commit("Remove", [&](const engine::JavaObjectRef& editor) {
        editor->Call<engine::JavaObjectRef>("remove", {key});
    });
    General::CustomDebug::Log(std::string("Persistent Storage: Remove with result ") + BoolText(result) +
                              " for key " + key);
    return result;
}

}  // namespace Modules::Cairnet::Storage
