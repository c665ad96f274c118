/*
 * Declares a key/value store for the player's progress, kept as one JSON object, with typed
 * setters and getters over it. Calls to the game service leave through a small Java class
 * interface, which has a real implementation and one that does nothing. The Android side answers
 * through OnGameProgressSaved and OnJsonGameProgressLoaded, and listeners subscribe to the two
 * bool events. A dummy store fulfils the same contract without keeping anything. The real store
 * derives from enable_shared_from_this, so it must be owned by a shared_ptr before a shared or
 * weak reference to itself can be taken.
 */
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/base/Json.h"
#include "engine/platform/java/JavaClass.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/GooglePlayGameServices/GpgsContracts.h"

namespace Modules::General::GooglePlayGameServices {

namespace Gpgs = Abstraction::GooglePlayGameServices;

// The player's progress as one JSON object on the game service. Load and save results arrive on
// the Java thread; the map is locked, so the game may read and write it meanwhile.
class SavedGamesGpgs final : public Gpgs::ISavedGamesGpgs,
                             public std::enable_shared_from_this<SavedGamesGpgs> {
public:
    // These names are passed as text to IJavaClass::CallStatic. The C++ compiler cannot check them
    // against the Java class, so a rename has to be made on both sides together.
    static constexpr const char* InitMethodName = "ZkSavedGamesGPGSInit";
    static constexpr const char* SetCallbacksMethodName = "ZkSavedGamesGPGSSetCallbacks";
    static constexpr const char* LoadGameProgressMethodName = "ZkSavedGamesGPGSLoadGameProgress";
    static constexpr const char* SaveGameProgressMethodName = "ZkSavedGamesGPGSSaveGameProgress";
    static constexpr const char* DeleteGameProgressMethodName = "ZkSavedGamesGPGSDeleteGameProgress";

    // Static void calls of one Java class, made directly (main thread or an attached thread).
    class IJavaClass {
    public:
        virtual ~IJavaClass() = default;
        // Default arguments are taken from the static type of the object, not from the override
        // that runs. Both implementations therefore repeat the same empty list, so a call without
        // arguments means the same through either type.
        virtual void CallStatic(const std::string& methodName, const engine::JavaArgs& args = {}) = 0;
    };
    class ActualJavaClass final : public IJavaClass {
    public:
        explicit ActualJavaClass(const std::string& className);
        void CallStatic(const std::string& methodName, const engine::JavaArgs& args = {}) override;

    private:
        // Held by shared_ptr, so a copy of this object shares one engine handle instead of opening
        // another.
        std::shared_ptr<engine::JavaClass> javaClass;
    };
    // Accepts every call and drops it, so no answer from Java follows. Handing one to the
    // constructor of the store keeps that store off the Java side.
    class DummyJavaClass final : public IJavaClass {
    public:
        void CallStatic(const std::string&, const engine::JavaArgs& = {}) override {}
    };

    // The Java class holder defaults to "com.zktrove.ZkSocialGPGS.ZkSavedGamesGPGS", made on first use.
    explicit SavedGamesGpgs(std::shared_ptr<Gpgs::ISocialGpgs> social,
                            std::shared_ptr<IJavaClass> javaClass = nullptr);

    // Both events are returned by reference so that listeners attach to the member itself. The
    // reference is valid only as long as the store lives.
    engine::ThreadSafeEvent<bool>& OnProgressLoad() override { return progressLoad; }
    engine::ThreadSafeEvent<bool>& OnProgressSaved() override { return progressSaved; }
    // Initialised, then DriveAppFolder, then GamesLite, asked only as far as needed.
    bool IsAuthenticated() override;
    bool IsLoaded() const override;
    void Initialize() override;
    void SetBool(const std::string& key, bool value, bool shouldSaveImmediately) override;
    void SetFloat(const std::string& key, float value, bool shouldSaveImmediately) override;
    void SetDouble(const std::string& key, double value, bool shouldSaveImmediately) override;
    void SetInt(const std::string& key, int value, bool shouldSaveImmediately) override;
    void SetDateTime(const std::string& key, engine::DateTime value, bool shouldSaveImmediately) override;
    void SetString(const std::string& key, const std::string& value, bool shouldSaveImmediately) override;
    // A value that does not convert is logged and gives the default.
    bool GetBool(const std::string& key, bool defaultValue) override;
    float GetFloat(const std::string& key, float defaultValue) override;
    double GetDouble(const std::string& key, double defaultValue) override;
    int GetInt(const std::string& key, int defaultValue) override;
    engine::DateTime GetDateTime(const std::string& key, engine::DateTime defaultValue) override;
    std::optional<std::string> GetString(const std::string& key, const std::string& defaultValue) override;
    bool HasKey(const std::string& key) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    void Save() override;
    void LoadGameProgress() override;
    void DeleteGameProgress() override;

    // The Android side's answers.
    void OnGameProgressSaved(bool success);
    void OnJsonGameProgressLoaded(const std::string& json);

    // The map as the cloud text (one JSON object).
    std::string ProgressText() const;

private:
    IJavaClass& SavedGamesJavaClass();
    // The value arrives already converted to Json, so one signature fits the bool, number and text
    // setters alike.
    void Put(const std::string& key, engine::Json value, bool shouldSaveImmediately);
    // T can be deduced from defaultValue, so the type of the default decides what the stored value
    // is read as: a default of 1.0f asks for a float, a default of 1 for an int.
    template <class T>
    T Read(const std::string& key, T defaultValue);

    // A strong reference: the social object lives at least as long as this store.
    std::shared_ptr<Gpgs::ISocialGpgs> socialGpgs;
    // May still be null before the first use, so reach it through SavedGamesJavaClass and not
    // directly.
    std::shared_ptr<IJavaClass> javaClass;
    // Mutable so that const methods such as ProgressText can lock it. A std::mutex is not
    // recursive, so a method that holds it must not call another one that locks it.
    mutable std::mutex mutex;
    // Starts as an empty object and not as a JSON null, so the text of an untouched map is still
    // one JSON object.
    engine::Json gameProgress = engine::Json::object();
    bool isLoaded = false;
    bool isInitialized = false;
    engine::ThreadSafeEvent<bool> progressLoad;
    engine::ThreadSafeEvent<bool> progressSaved;
};

// A store that keeps nothing: writes are dropped, no key exists and it is at no time authenticated
// or loaded. Callers can use it through the interface without null checks.
class SavedGamesGpgsDummy final : public Gpgs::ISavedGamesGpgs {
public:
    engine::ThreadSafeEvent<bool>& OnProgressLoad() override { return progressLoad; }
    engine::ThreadSafeEvent<bool>& OnProgressSaved() override { return progressSaved; }
    bool IsAuthenticated() override { return false; }
    bool IsLoaded() const override { return false; }
    void Initialize() override {}
    void SetBool(const std::string&, bool, bool) override {}
    void SetFloat(const std::string&, float, bool) override {}
    void SetDouble(const std::string&, double, bool) override {}
    void SetInt(const std::string&, int, bool) override {}
    void SetDateTime(const std::string&, engine::DateTime, bool) override {}
    void SetString(const std::string&, const std::string&, bool) override {}
    // The getters return fixed values and do not look at the default passed in: GetInt with a
    // default of 5 gives 0.
    bool GetBool(const std::string&, bool) override { return false; }
    float GetFloat(const std::string&, float) override { return 0; }
    double GetDouble(const std::string&, double) override { return 0; }
    int GetInt(const std::string&, int) override { return 0; }
    engine::DateTime GetDateTime(const std::string&, engine::DateTime) override { return {}; }
    std::optional<std::string> GetString(const std::string&, const std::string&) override {
        // No value at all, which a caller can tell apart from a stored empty string.
        return std::nullopt;
    }
    bool HasKey(const std::string&) override { return false; }
    void DeleteKey(const std::string&) override {}
    void DeleteAll() override {}
    // Saving, loading and deleting raise neither event here, so code must not wait for one before
    // it goes on.
    void Save() override {}
    void LoadGameProgress() override {}
    void DeleteGameProgress() override {}

private:
    // Present only so that the two accessors have something valid to return a reference to.
    engine::ThreadSafeEvent<bool> progressLoad;
    engine::ThreadSafeEvent<bool> progressSaved;
};

}  // namespace Modules::General::GooglePlayGameServices
