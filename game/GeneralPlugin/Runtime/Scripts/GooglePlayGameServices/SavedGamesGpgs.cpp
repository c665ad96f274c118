/*
 * Keeps the player's progress as one JSON object in memory and exchanges it as a whole with a Java
 * class. Setters change the map and send it when asked to; getters read the map alone. Save,
 * LoadGameProgress and DeleteGameProgress reach Java once Initialize has succeeded and both
 * permissions are held, and otherwise do nothing. Initialize signs the user in if needed and
 * registers the two callbacks through which Java reports saves and loads. One mutex guards the
 * map, the flags and the Java class pointer, and it is not held during the static Java calls or
 * while listeners run.
 */
#include "game/GeneralPlugin/Runtime/Scripts/GooglePlayGameServices/SavedGamesGpgs.h"

#include <cmath>
#include <limits>

#include "engine/base/Log.h"
#include "engine/platform/java/JavaVm.h"
#include "engine/storage/ContentReader.h"
#include "game/GeneralPlugin/Runtime/Scripts/Debug/CustomDebug.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/ZkAndroidJavaCallback.h"

namespace Modules::General::GooglePlayGameServices {

namespace {

constexpr const char* SavedGamesClassName = "com.zktrove.ZkSocialGPGS.ZkSavedGamesGPGS";

// A JSON number as a T, or nothing when it does not fit (NaN, out of range).
template <class T>
std::optional<T> NumberAs(const engine::Json& value) {
    // Booleans and numbers convert into each other: a saved true reads as the int 1, and a saved 5
    // reads as the bool true.
    const double number = value.is_boolean() ? (value.get<bool>() ? 1.0 : 0.0) : value.get<double>();
    if constexpr (std::is_same_v<T, bool>) {
        return number != 0.0;
    } else if constexpr (std::is_integral_v<T>) {
        // Whole numbers are compared as integers, with no detour through a double. For an int,
        // 3000000000 lies above the maximum of 2147483647 and gives nothing.
        if (value.is_number_integer()) {
            const auto whole = value.get<std::int64_t>();
            if (whole < std::numeric_limits<T>::min() || whole > std::numeric_limits<T>::max()) {
                return std::nullopt;
            }
            return static_cast<T>(whole);
        }
        // Fractions are rounded, not cut off. In the default rounding mode halves go to the even
        // neighbour: 2.5 gives 2 and 3.5 gives 4.
        const double rounded = std::nearbyint(number);
        // Written as "not inside the range" because both comparisons are false for NaN, which is
        // thereby refused too. The test must precede the cast, which is undefined for a value the
        // type cannot hold.
        if (!(rounded >= static_cast<double>(std::numeric_limits<T>::min()) &&
              rounded <= static_cast<double>(std::numeric_limits<T>::max()))) {
            return std::nullopt;
        }
        return static_cast<T>(rounded);
    } else {
        // Just a finite number too large for a float is refused, such as 1e300. Infinity and NaN
        // exist in both floating types and pass, and a double takes any value.
        if (std::is_same_v<T, float> && std::isfinite(number) &&
            std::fabs(number) > static_cast<double>(std::numeric_limits<float>::max())) {
            return std::nullopt;
        }
        return static_cast<T>(number);
    }
}

}  // namespace

SavedGamesGpgs::ActualJavaClass::ActualJavaClass(const std::string& className)
    : javaClass(engine::JavaVm::Instance().FindClass(className)) {}

void SavedGamesGpgs::ActualJavaClass::CallStatic(const std::string& methodName,
                                                 const engine::JavaArgs& args) {
    javaClass->CallStatic(methodName, args);
}

// A null java is allowed: SavedGamesJavaClass then makes the real one when it is first needed.
SavedGamesGpgs::SavedGamesGpgs(std::shared_ptr<Gpgs::ISocialGpgs> social, std::shared_ptr<IJavaClass> java)
    : socialGpgs(std::move(social)), javaClass(std::move(java)) {}

SavedGamesGpgs::IJavaClass& SavedGamesGpgs::SavedGamesJavaClass() {
    // Locked so that two threads asking at the same time cannot both create the class.
    std::lock_guard lock(mutex);
    if (!javaClass) {
        javaClass = std::make_shared<ActualJavaClass>(SavedGamesClassName);
    }
    return *javaClass;
}

// Asks for more than a sign-in: Initialize must have completed, and both the Drive app folder and
// the games permission must be granted. The lock covers the flag alone and is released before the
// social object is called.
bool SavedGamesGpgs::IsAuthenticated() {
    {
        std::lock_guard lock(mutex);
        if (!isInitialized) {
            return false;
        }
    }
    return socialGpgs->HasPermission(Gpgs::GooglePermission::DriveAppFolder) &&
           socialGpgs->HasPermission(Gpgs::GooglePermission::GamesLite);
}

bool SavedGamesGpgs::IsLoaded() const {
    std::lock_guard lock(mutex);
    return isLoaded;
}

void SavedGamesGpgs::Initialize() {
    {
        std::lock_guard lock(mutex);
        if (isInitialized) {
            return;
        }
    }
    // Sent before the sign-in is known, so it goes out again when Initialize is re-entered after a
    // successful sign-in.
    SavedGamesJavaClass().CallStatic(InitMethodName);
    const auto user = socialGpgs->localUser();
    if (user && user->authenticated()) {
        CustomDebug::Log("SavedGamesGpgs initialized.");
        {
            std::lock_guard lock(mutex);
            // From here on further calls of Initialize return at once, and IsAuthenticated depends
            // on the permissions alone.
            isInitialized = true;
        }
        // The proxies hold a weak pointer so that they do not keep this object alive; a report
        // that comes after its end is dropped.
        std::weak_ptr<SavedGamesGpgs> weak = weak_from_this();
        auto saved = ZkAndroidJavaCallback::ProxyCallback(engine::Delegate<void(bool)>([weak](bool success) {
                                                              if (const auto self = weak.lock()) {
                                                                  self->OnGameProgressSaved(success);
                                                              }
                                                          }),
                                                          -1);
        auto loaded = ZkAndroidJavaCallback::ProxyCallback(
            engine::Delegate<void(const std::string&)>([weak](const std::string& json) {
                if (const auto self = weak.lock()) {
                    self->OnJsonGameProgressLoaded(json);
                }
            }),
            -1);
        // The arguments go by position: the save callback first, then the load callback.
        SavedGamesJavaClass().CallStatic(SetCallbacksMethodName, {saved, loaded});
        return;
    }
    CustomDebug::Log("Try authenticate for initialize SavedGamesGpgs");
    if (user) {
        std::weak_ptr<SavedGamesGpgs> weak = weak_from_this();
        // A successful sign-in runs Initialize again, which then finds the user authenticated and
        // registers the callbacks. After a failure the flag is still false, so a later call can
        // try again.
        user->Authenticate(std::function<void(bool)>([weak](bool success) {
            if (const auto self = weak.lock(); self && success) {
                self->Initialize();
            }
        }));
    }
}

void SavedGamesGpgs::Put(const std::string& key, engine::Json value, bool shouldSaveImmediately) {
    {
        std::lock_guard lock(mutex);
        // Overwrites an earlier value of the same key, whatever kind it had.
        gameProgress[key] = std::move(value);
    }
    // Save takes the same mutex, so the block above has to end first.
    if (shouldSaveImmediately) {
        Save();
    }
}

void SavedGamesGpgs::SetBool(const std::string& key, bool value, bool save) {
    Put(key, value, save);
}
void SavedGamesGpgs::SetFloat(const std::string& key, float value, bool save) {
    Put(key, value, save);
}
void SavedGamesGpgs::SetDouble(const std::string& key, double value, bool save) {
    Put(key, value, save);
}
void SavedGamesGpgs::SetInt(const std::string& key, int value, bool save) {
    Put(key, value, save);
}
void SavedGamesGpgs::SetDateTime(const std::string& key, engine::DateTime value, bool save) {
    // JSON has no date type, so the date is kept as ISO 8601 text, the form that GetDateTime
    // parses.
    Put(key, value.ToIso8601(), save);
}
void SavedGamesGpgs::SetString(const std::string& key, const std::string& value, bool save) {
    Put(key, value, save);
}

template <class T>
T SavedGamesGpgs::Read(const std::string& key, T defaultValue) {
    // The value is copied under the lock and converted after its release. A missing key gives the
    // default silently; a value of another kind, or one that does not fit T, gives it with a
    // warning.
    engine::Json value;
    {
        std::lock_guard lock(mutex);
        const auto found = gameProgress.find(key);
        if (found == gameProgress.end()) {
            return defaultValue;
        }
        value = *found;
    }
    if (value.is_number() || value.is_boolean()) {
        if (const auto converted = NumberAs<T>(value)) {
            return *converted;
        }
    }
    engine::Log::Warning("[Gpgs] the saved value of '" + key +
                         "' is not of the asked kind; the default is used.");
    return defaultValue;
}

bool SavedGamesGpgs::GetBool(const std::string& key, bool defaultValue) {
    return Read(key, defaultValue);
}
float SavedGamesGpgs::GetFloat(const std::string& key, float defaultValue) {
    return Read(key, defaultValue);
}
double SavedGamesGpgs::GetDouble(const std::string& key, double defaultValue) {
    return Read(key, defaultValue);
}
int SavedGamesGpgs::GetInt(const std::string& key, int defaultValue) {
    return Read(key, defaultValue);
}

engine::DateTime SavedGamesGpgs::GetDateTime(const std::string& key, engine::DateTime defaultValue) {
    // A value that is not text leaves this empty and still goes to the parser. If the parser
    // throws, the default is returned with a warning.
    std::string text;
    {
        std::lock_guard lock(mutex);
        const auto found = gameProgress.find(key);
        if (found == gameProgress.end()) {
            return defaultValue;
        }
        if (found->is_string()) {
            text = found->get<std::string>();
        }
    }
    try {
        return engine::DateTime::ParseIso8601(text);
    } catch (const engine::Exception&) {
        engine::Log::Warning("[Gpgs] the saved value of '" + key + "' is not a date; the default is used.");
        return defaultValue;
    }
}

std::optional<std::string> SavedGamesGpgs::GetString(const std::string& key,
                                                     const std::string& defaultValue) {
    std::lock_guard lock(mutex);
    const auto found = gameProgress.find(key);
    // Unlike the number getters, a value of another kind gives the default without a warning.
    if (found == gameProgress.end() || !found->is_string()) {
        return defaultValue;
    }
    return found->get<std::string>();
}

bool SavedGamesGpgs::HasKey(const std::string& key) {
    std::lock_guard lock(mutex);
    return gameProgress.contains(key);
}

void SavedGamesGpgs::DeleteKey(const std::string& key) {
    {
        std::lock_guard lock(mutex);
        // erase returns how many entries it removed; 0 means that nothing changed, so no save is
        // sent.
        if (gameProgress.erase(key) == 0) {
            return;
        }
    }
    // A deletion is sent at once, with no flag to put it off as the setters have.
    Save();
}

void SavedGamesGpgs::DeleteAll() {
    {
        std::lock_guard lock(mutex);
        if (gameProgress.empty()) {
            return;
        }
        // An empty object, not null, so that the text sent by Save is still an object, "{}".
        gameProgress = engine::Json::object();
    }
    Save();
}

std::string SavedGamesGpgs::ProgressText() const {
    // The lock is held for the whole dump, so the text shows one state of the map and no half-made
    // change.
    std::lock_guard lock(mutex);
    return gameProgress.dump();
}

void SavedGamesGpgs::Save() {
    // A save that is not possible yet is skipped without notice. The change stays in the map and
    // goes out with the next save that gets through, as the whole map is sent each time.
    if (!IsAuthenticated()) {
        return;
    }
    const std::string text = ProgressText();
    CustomDebug::Log("Save GameProgress " + text);
    SavedGamesJavaClass().CallStatic(SaveGameProgressMethodName, {text});
}

// Just starts the load; the answer arrives later in OnJsonGameProgressLoaded, which replaces the
// map and informs the listeners.
void SavedGamesGpgs::LoadGameProgress() {
    if (IsAuthenticated()) {
        CustomDebug::Log("Load GameProgress");
        SavedGamesJavaClass().CallStatic(LoadGameProgressMethodName);
    }
}

// Asks Java to delete its progress and leaves the map here untouched, whereas DeleteAll empties
// the map and saves the empty object.
void SavedGamesGpgs::DeleteGameProgress() {
    if (IsAuthenticated()) {
        CustomDebug::Log("Delete GameProgress");
        SavedGamesJavaClass().CallStatic(DeleteGameProgressMethodName);
    }
}

void SavedGamesGpgs::OnGameProgressSaved(bool success) {
    CustomDebug::Log(std::string("Gpgs: game progress saved ") + (success ? "True" : "False"));
    // A failed save keeps the map (and its loaded state) as it is: reloading the cloud copy over it
    // would lose what was not saved; the next save sends it again.
    progressSaved.Invoke(success);
}

void SavedGamesGpgs::OnJsonGameProgressLoaded(const std::string& json) {
    CustomDebug::Log("Gpgs: json game progress loaded " + json);
    // Starts as null, so empty text, unreadable text and JSON of another kind all end in the same
    // object test below.
    engine::Json loaded;
    if (!json.empty()) {
        try {
            loaded = engine::ContentReader::Parse(json, "game progress");
        } catch (const engine::Exception&) {
            loaded = nullptr;
        }
    }
    if (!loaded.is_object()) {
        // An empty or unreadable answer keeps the map: it reports false and changes nothing.
        if (!json.empty()) {
            engine::Log::Warning(
                "[Gpgs] the loaded game progress is not a JSON object; the local one is kept.");
        }
        progressLoad.Invoke(false);
        return;
    }
    {
        std::lock_guard lock(mutex);
        // Lowered while the map is exchanged and raised again after the listeners have run, so a
        // listener that asks IsLoaded during the event sees false. The loaded object replaces the
        // map and is not merged: a key that existed just locally is gone afterwards.
        isLoaded = false;
        gameProgress = std::move(loaded);
    }
    // Invoked without the lock, as listeners will want to call the getters, which take it
    // themselves.
    progressLoad.Invoke(true);
    std::lock_guard lock(mutex);
    isLoaded = true;
}

}  // namespace Modules::General::GooglePlayGameServices
