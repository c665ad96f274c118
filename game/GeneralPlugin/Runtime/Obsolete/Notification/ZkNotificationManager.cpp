/*
 * Copies the image names and text colours from the settings into one record shared by the whole
 * process, then joins them with each notification's own data in a static Java call. Init fills the
 * record, scheduling reads it and Reset clears it, each under the same mutex. Java is called only
 * after the lock is released. The builder's methods at the end collect the same data step by step
 * and check it once, in Build.
 */
#include "game/GeneralPlugin/Runtime/Obsolete/Notification/ZkNotificationManager.h"

#include <mutex>

#include "engine/base/Exceptions.h"
#include "engine/storage/SettingsRegistry.h"
#include "game/GeneralPlugin/Runtime/Obsolete/Notification/ZkNotificationSettings.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/ZkAndroidJavaSingletone.h"
#include "game/Scripts/Basement/State/GameState.h"

namespace Modules::Notification::Obsolete {

namespace {

// Written by Init and Reset and read by scheduling; hold the mutex for any access to the other
// fields. An empty name reaches Java as null.
struct State {
    std::mutex mutex;
    std::optional<std::string> notificationIconTextureName;
    std::optional<std::string> viewIconTextureName;
    std::optional<std::string> viewBackgroundTextureName;
    // Zero means alpha 0 as well, unlike the settings' default of opaque black, which packs to
    // -16777216.
    std::int32_t titleColor = 0;
    std::int32_t descriptionColor = 0;
};

// A local static is built on first use, and the language makes that first use thread-safe, so no
// start-up order between source files matters.
State& Shared() {
    static State state;
    return state;
}

// Forgotten with the rest of the game.
const Basement::GameState::Entry forgotten(Basement::GameState::Stage::Services,
                                           &ZkNotificationManager::Reset);

// An image left blank in the settings becomes "not set", so Text later sends null instead of an
// empty string.
std::optional<std::string> NameOf(const std::string& image) {
    return image.empty() ? std::nullopt : std::optional<std::string>(image);
}

// Tests whether a value is present, not whether it has characters: a text set to "" goes out as an
// empty string.
engine::JavaValue Text(const std::optional<std::string>& text) {
    return text ? engine::JavaValue(*text) : engine::JavaValue();
}

using Java = ZkAndroidJavaSingletone<ZkNotificationManager>;

}  // namespace

// The check lets Init run more than once without registering the type again.
void ZkNotificationSettings::RegisterSettings() {
    if (!engine::SettingsRegistry::IsRegistered<ZkNotificationSettings>()) {
        engine::SettingsRegistry::Register<ZkNotificationSettings>("ZkNotificationSettings");
    }
}

// Alpha 255, red 18, green 52, blue 86 give 0xFF123456, which is -15584170 once read as signed.
std::int32_t ZkNotificationManager::Pack(engine::Color32 colour) {
    // The channels are widened to unsigned before the shift: 255 << 24 is 4278190080, more than a
    // signed 32-bit int can hold.
    const std::uint32_t packed = (std::uint32_t(colour.a) << 24) | (std::uint32_t(colour.r) << 16) |
                                 (std::uint32_t(colour.g) << 8) | std::uint32_t(colour.b);
    return static_cast<std::int32_t>(packed);
}

void ZkNotificationManager::Init() {
    // Comes before Instance so that the settings type is already registered when its instance is
    // requested.
    ZkNotificationSettings::RegisterSettings();
    const auto settings = ZkNotificationSettings::Instance();
    {
        // All five values change under one lock, so a notification scheduled from another thread
        // gets either the old set or the new one, never a mixture.
        State& state = Shared();
        std::lock_guard lock(state.mutex);
        state.notificationIconTextureName = NameOf(settings->notificationIconTexture);
        state.viewIconTextureName = NameOf(settings->viewIconTexture);
        state.viewBackgroundTextureName = NameOf(settings->viewBackgroundTexture);
        state.titleColor = Pack(settings->titleColor);
        state.descriptionColor = Pack(settings->descriptionColor);
    }
    Java::CallStatic(MethodInit);
}

// The four texts are always set here, so an empty one is sent as "" rather than null. Nothing is
// validated; only the builder insists on key, id and title.
void ZkNotificationManager::ScheduleLocalNotification(const std::string& key, const std::string& id,
                                                      const std::string& title,
                                                      const std::string& description,
                                                      engine::DateTime fireDate, int daysRepeat) {
    NotificationData data;
    data.Key = key;
    data.Id = id;
    data.Title = title;
    data.Description = description;
    data.FireDate = fireDate;
    data.DaysRepeat = daysRepeat;
    ScheduleLocalNotification(data);
}

// Takes a snapshot of the shared values under the lock and makes the Java call after it, so a slow
// call doesn't hold up Init or Reset.
void ZkNotificationManager::ScheduleLocalNotification(const NotificationData& data) {
    engine::JavaArgs args;
    {
        State& state = Shared();
        std::lock_guard lock(state.mutex);
        // The arguments are matched by position, so their order must stay in step with the Java
        // method.
        args = {Text(data.Key),
                Text(data.Id),
                Text(state.notificationIconTextureName),
                Text(state.viewIconTextureName),
                Text(state.viewBackgroundTextureName),
                Text(data.Title),
                state.titleColor,
                Text(data.Description),
                state.descriptionColor,
                data.FireDate.ToString("G"),
                data.DaysRepeat,
                Text(data.CustomViewFactoryClassName)};
    }
    Java::CallStatic(MethodScheduleLocalNotification, args);
}

void ZkNotificationManager::CancelAllLocalNotification(const std::string& key) {
    Java::CallStatic(MethodCancelAllLocalNotificationWithKey, {key});
}

// Brings back the state before Init. The settings type stays registered and Java is not told, so
// notifications already scheduled are not cancelled here.
void ZkNotificationManager::Reset() {
    State& state = Shared();
    std::lock_guard lock(state.mutex);
    state.notificationIconTextureName.reset();
    state.viewIconTextureName.reset();
    state.viewBackgroundTextureName.reset();
    state.titleColor = 0;
    state.descriptionColor = 0;
}

// Like the other setters, overwrites any earlier value and returns the builder itself for
// chaining.
NotificationDataBuilder& NotificationDataBuilder::SetKey(std::string key) {
    data.Key = std::move(key);
    return *this;
}
NotificationDataBuilder& NotificationDataBuilder::SetId(std::string id) {
    data.Id = std::move(id);
    return *this;
}
NotificationDataBuilder& NotificationDataBuilder::SetTitle(std::string title) {
    data.Title = std::move(title);
    return *this;
}
NotificationDataBuilder& NotificationDataBuilder::SetDescription(std::string description) {
    data.Description = std::move(description);
    return *this;
}
NotificationDataBuilder& NotificationDataBuilder::SetFireDate(engine::DateTime fireDate) {
    data.FireDate = fireDate;
    return *this;
}
NotificationDataBuilder& NotificationDataBuilder::SetDaysRepeat(int daysRepeat) {
    data.DaysRepeat = daysRepeat;
    return *this;
}
NotificationDataBuilder& NotificationDataBuilder::SetCustomViewFactoryClassName(std::string className) {
    data.CustomViewFactoryClassName = std::move(className);
    return *this;
}

// Checks in the listed order: with Id and Title both missing, the exception names "Id". A missing
// description is allowed and ends up as null.
NotificationData NotificationDataBuilder::Build() const {
    for (const auto& [value, name] :
         {std::pair{&data.Key, "Key"}, {&data.Id, "Id"}, {&data.Title, "Title"}}) {
        // value points at the optional, so this asks only whether it was set; SetKey("") passes.
        if (!*value) {
            throw engine::ArgumentNullException(name);
        }
    }
    return data;
}

}  // namespace Modules::Notification::Obsolete
