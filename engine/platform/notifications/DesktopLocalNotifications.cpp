/*
 * Keeps notification channels and scheduled notifications in memory and mirrors them to a JSON
 * file, without showing anything. The constructor loads the file, and each change to channels or
 * the schedule rewrites it whole while the mutex is held. Nothing here removes an entry once its
 * fireTime has passed; it stays until cancelled. The last intent lives in memory only.
 */
#include "engine/platform/notifications/DesktopLocalNotifications.h"

#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/LogText.h"
#include "engine/storage/ApplicationPaths.h"
#include "engine/storage/DamagedFile.h"
#include "engine/storage/Directory.h"
#include "engine/storage/File.h"
#include "engine/storage/Path.h"

namespace engine {

DesktopLocalNotifications::DesktopLocalNotifications() {
    Load();
}

std::string DesktopLocalNotifications::FilePath() const {
    return Path::Combine(ApplicationPaths::PersistentDataPath(), "platform", "notifications.json");
}

void DesktopLocalNotifications::RegisterChannel(const NotificationChannel& channel) {
    std::lock_guard lock(_mutex);
    // A channel with a known id is overwritten, so registering the same channels at every start
    // adds no duplicates.
    _channels[channel.id] = channel;
    Save();
}

int DesktopLocalNotifications::Send(const LocalNotification& notification) {
    std::lock_guard lock(_mutex);
    // Channels must be registered first. An unknown one gives 0 and uses up no id; loaded channels
    // count as registered.
    if (_channels.find(notification.channelId) == _channels.end()) {
        Log::Error("[Notifications] no channel \"" + notification.channelId +
                   "\"; the notification is not posted");
        return 0;
    }
    // The counter is saved with the entry, so a cancelled id is not handed out again after a
    // restart: with _nextId at 7, this returns 7 and the file stores 8.
    const int id = _nextId++;
    _scheduled[id] = notification;
    Save();
    return id;
}

void DesktopLocalNotifications::Cancel(int id) {
    std::lock_guard lock(_mutex);
    // An unknown id changes nothing, so the file is not rewritten.
    if (_scheduled.erase(id) > 0) {
        Save();
    }
}

void DesktopLocalNotifications::CancelAll() {
    std::lock_guard lock(_mutex);
    // Channels and the id counter are kept, so later sends still work and get new ids.
    _scheduled.clear();
    Save();
}

std::optional<NotificationIntent> DesktopLocalNotifications::LastNotificationIntent() const {
    std::lock_guard lock(_mutex);
    return _lastIntent;
}

std::map<int, LocalNotification> DesktopLocalNotifications::Scheduled() const {
    std::lock_guard lock(_mutex);
    return _scheduled;
}

std::map<std::string, NotificationChannel> DesktopLocalNotifications::Channels() const {
    std::lock_guard lock(_mutex);
    return _channels;
}

void DesktopLocalNotifications::SetLastNotificationIntent(std::optional<NotificationIntent> intent) {
    std::lock_guard lock(_mutex);
    _lastIntent = std::move(intent);
}

// The caller must hold _mutex; locking it here would deadlock, as the callers already have it.
void DesktopLocalNotifications::Save() const {
    // Both lists start as explicit arrays so that empty ones are still written as arrays and
    // Load() finds the keys it requires.
    Json json = {{"nextId", _nextId}, {"channels", Json::array()}, {"scheduled", Json::array()}};
    for (const auto& [id, channel] : _channels) {
        json["channels"].push_back({{"id", channel.id},
                                    {"name", channel.name},
                                    {"description", channel.description},
                                    {"importance", channel.importance}});
    }
    for (const auto& [id, notification] : _scheduled) {
        json["scheduled"].push_back({{"id", id},
                                     {"channelId", notification.channelId},
                                     {"title", notification.title},
                                     {"text", notification.text},
                                     {"smallIcon", notification.smallIcon},
                                     {"largeIcon", notification.largeIcon},
                                     {"fireTime", notification.fireTime.ToIso8601()},
                                     {"intentData", notification.intentData}});
    }
    const auto path = FilePath();
    // A failed write is only logged: the change stays in memory, Send() still returns its id, and
    // the next successful save writes the full state.
    try {
        Directory::CreateDirectory(Path::GetDirectoryName(path));
        File::WriteAllTextAtomic(path, json.dump(2));
    } catch (const std::exception& error) {
        Log::Error("[Notifications] cannot write " + path + ": " + error.what());
    }
}

// Called from the constructor, before other threads can reach the object, so it takes no lock. A
// missing file leaves the members at their initial values.
void DesktopLocalNotifications::Load() {
    const auto path = FilePath();
    if (!File::Exists(path)) {
        return;
    }
    try {
        auto json = Json::parse(File::ReadAllText(path));
        // at() throws on a missing key, so a single absent field makes the whole file count as
        // damaged. A new field read this way would do that to every file saved before it existed.
        _nextId = json.at("nextId").get<int>();
        for (const auto& channel : json.at("channels")) {
            NotificationChannel read{
                channel.at("id").get<std::string>(), channel.at("name").get<std::string>(),
                channel.at("description").get<std::string>(), channel.at("importance").get<int>()};
            _channels[read.id] = read;
        }
        for (const auto& entry : json.at("scheduled")) {
            LocalNotification read{entry.at("channelId").get<std::string>(),
                                   entry.at("title").get<std::string>(),
                                   entry.at("text").get<std::string>(),
                                   entry.at("smallIcon").get<std::string>(),
                                   entry.at("largeIcon").get<std::string>(),
                                   DateTime::ParseIso8601(entry.at("fireTime").get<std::string>()),
                                   entry.at("intentData").get<std::string>()};
            // Stored under the saved id, so an id returned by Send() before a restart still works
            // with Cancel() afterwards.
            _scheduled[entry.at("id").get<int>()] = read;
        }
    } catch (const std::exception& error) {
        // Never the library's message: it quotes the text it was reading.
        const std::string problem = LogText::DescribeJsonError(error);
        // Entries go straight into the maps while reading, so a failure at the third notification
        // leaves the first two behind. Everything is cleared to start from an empty state instead
        // of a partial one.
        _channels.clear();
        _scheduled.clear();
        _nextId = 1;
        // A second try, because an exception thrown inside a catch block would otherwise leave the
        // constructor. If the file cannot be set aside, the object still starts empty and the next
        // save writes to the same path.
        try {
            const std::string aside = DamagedFile::SetAside(path);
            Log::Error("[Notifications] " + path + " is damaged (" + problem + ") and was set aside as " +
                       aside);
        } catch (const std::exception& moveError) {
            Log::Error("[Notifications] " + path + " is damaged (" + problem +
                       ") and cannot be set aside: " + moveError.what());
        }
    }
}

}  // namespace engine
