/*
 * Turns the stored manifest and the server's answer into the one manifest the device applies. A
 * request reads the service state, awaits the derived class's download, merges the two and writes
 * a changed result back to that state. The download must run before the merge, because it fills
 * remoteManifestModel, whose group list the merge checks. Download failures derived from
 * std::exception become a status and a log line, so the caller still gets the stored manifest or a
 * default one.
 */
#include "game/AbTestPlugin/Runtime/ApiClient/V2/ApiClient.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/storage/Preferences.h"
#include "game/AbTestPlugin/Runtime/ApiClient/V2/ManifestFormatException.h"
#include "game/AbTestPlugin/Runtime/Service/AbTestServiceData.h"
#include "game/AbTestPlugin/Runtime/Service/AbTestServiceUtils.h"
#include "game/GeneralPlugin/Runtime/Scripts/DataState/IDataStateService.h"
#include "game/GeneralPlugin/Runtime/Scripts/Networking/ReachabilityHandler.h"

namespace AbTest::ApiClient::V2 {

namespace {

constexpr const char* LogTag = "ABTest";
constexpr int OkCode = 200;
constexpr int NotModifiedCode = 304;
// No HTTP answer carries this code; it only has to differ from 200 and 304 so that a cancelled
// download takes the failure path.
constexpr int TimedOutCode = -1;

bool IsEmptyData(const engine::Json& json) {
    return json.is_null() || (json.is_object() && json.empty());
}

}  // namespace

ApiClient::ApiClient(std::shared_ptr<Modules::General::Abstraction::IEventLogger> logger,
                     std::shared_ptr<Modules::General::IDataStateService> state)
    : eventLogger(std::move(logger)), dataState(std::move(state)) {}

std::string ApiClient::ErrorDescription(AbTestManifestErrorStatus status) {
    switch (status) {
        case AbTestManifestErrorStatus::None:
            return {};
        case AbTestManifestErrorStatus::NoInternet:
            return NoInternetDescription;
        case AbTestManifestErrorStatus::TimedOut:
            return TimedOutDescription;
        case AbTestManifestErrorStatus::Corrupted:
            return CorruptedDescription;
    }
    // Reached only by a value outside the cases above; the caller then gets an empty description.
    engine::Log::Error("Unsupported error status: " + std::to_string(static_cast<int>(status)) + ".", LogTag);
    return {};
}

engine::Task<std::shared_ptr<AbTestManifest>> ApiClient::RequestAbTestManifestAsync(
    std::shared_ptr<AbTestServiceData> serviceData, engine::CancellationToken cancellationToken) {
    // Data stored under another format version is dropped before it is read, so the device counts
    // as having no manifest and joins afresh.
    if (!AbTestServiceUtils::EqualsIgnoreCase(serviceData->ManifestVersion(),
                                              AbTestManifest::FormatVersion)) {
        serviceData->SetManifestVersion({});
        serviceData->SetManifestData(engine::Json());
        serviceData->SetModified();
    }
    std::shared_ptr<AbTestManifest> stored = ReadStoredManifest(serviceData->ManifestData());
    const std::string eTag = stored ? stored->ETag() : std::string();

    int responseCode = OkCode;
    auto status = AbTestManifestErrorStatus::None;
    DownloadResult download;
    try {
        download = co_await DownloadManifestAsync(eTag, cancellationToken);
        responseCode = download.httpResponseCode;
    } catch (const engine::OperationCanceledException&) {
        responseCode = TimedOutCode;
        engine::Log::Warning("Failed to request AB Test manifest due to timeout. Return default manifest.",
                             LogTag);
    } catch (const std::exception& error) {
        // responseCode still holds its initial 200 here, so the check below leaves Corrupted in
        // place, and the emptied download makes the merge change nothing.
        status = AbTestManifestErrorStatus::Corrupted;
        download = DownloadResult{};
        engine::Log::Error(std::string("[ABTest] ") + error.what(), LogTag);
        engine::Log::Error("Failed to parse AB Test manifest. Return default manifest.", LogTag);
    }

    // A 304 enters here too, but status is read only when there is no stored manifest to fall back
    // on.
    if (responseCode != OkCode) {
        status = Modules::Networking::ReachabilityHandler::Instance().GetNetworkStatus() ==
                         Modules::Networking::NetworkStatus::NotReachable
                     ? AbTestManifestErrorStatus::NoInternet
                     : AbTestManifestErrorStatus::TimedOut;
    }

    bool changed = MergeManifests(stored, download.manifest, responseCode, download.eTag);
    // Still null after the merge means that neither storage nor the server gave a manifest. The
    // default is written to the service state too, and a later request that reads it back sends no
    // join event.
    if (!stored) {
        stored = AbTestManifest::CreateDefault();
        SendJoin(*stored, status);
        changed = true;
    }
    if (changed) {
        serviceData->SetManifestVersion(AbTestManifest::FormatVersion);
        serviceData->SetManifestData(stored->ToJson());
        serviceData->SetModified();
    }

    if (responseCode == OkCode) {
        SaveServerModel();
    } else if (responseCode == NotModifiedCode) {
        // A 304 brings no manifest body, so the server's model comes from the copy saved after an
        // earlier 200.
        RestoreServerModel();
    }
    localManifestGroup = stored->AbTestGroupName();
    co_return stored;
}

// Updates stored in place and returns whether it must be written back. An existing manifest takes
// only the remote configuration and the tag from the download; the downloaded group is ignored, so
// a device already in the default group stays there.
bool ApiClient::MergeManifests(std::shared_ptr<AbTestManifest>& stored,
                               const std::shared_ptr<AbTestManifest>& downloaded, int responseCode,
                               const std::string& responseTag) {
    if (!downloaded || responseCode != OkCode) {
        return false;
    }
    if (!stored) {
        stored = downloaded;
        stored->SetETag(responseTag);
        SendJoin(*stored, AbTestManifestErrorStatus::None);
        return true;
    }
    if (stored->AbTestGroupName() != AbTestManifest::DefaultGroupName) {
        // With no server model or no group data this list stays empty, and a non-default group is
        // left. For example, stored group "b" against server groups "a" and "c" resets to the
        // default manifest and sends ab_test_exit.
        std::vector<std::string> groups;
        if (remoteManifestModel && remoteManifestModel->AbTestModel()) {
            const engine::Json data = remoteManifestModel->AbTestModel()->Data();
            if (data.is_object()) {
                for (auto it = data.begin(); it != data.end(); ++it) {
                    groups.push_back(it.key());
                }
            }
        }
        if (std::find(groups.begin(), groups.end(), stored->AbTestGroupName()) == groups.end()) {
            stored = AbTestManifest::CreateDefault();
            SendEvent("ab_test_exit", {});
        }
    }
    // Read after the possible reset, so a device that has just left its group compares against the
    // default manifest's version. A stored "5" against a downloaded "6" sends config_change; "5"
    // against "5" does not.
    const std::string previousVersion = stored->RemoteConfigVersion;
    stored->RemoteConfigData = downloaded->RemoteConfigData;
    stored->RemoteConfigVersion = downloaded->RemoteConfigVersion;
    stored->SetETag(responseTag);
    if (stored->RemoteConfigVersion != previousVersion) {
        SendEvent("config_change", {{"version", stored->RemoteConfigAlias()}});
    }
    return true;
}

std::shared_ptr<AbTestManifest> ApiClient::ReadStoredManifest(const engine::Json& data) const {
    if (IsEmptyData(data)) {
        return nullptr;
    }
    // The default returned after a failed parse is not null, so the request treats it as a stored
    // manifest and sends no join event.
    try {
        return AbTestManifest::FromJson(data);
    } catch (const std::exception& error) {
        engine::Log::Error("Failed to parse AB Test manifest. Return default manifest.", LogTag);
        engine::Log::Error(error.what(), LogTag);
        return AbTestManifest::CreateDefault();
    }
}

std::shared_ptr<AbTestManifest> ApiClient::ReadServerManifest(const std::string& body) {
    // Cleared first, so that a body that fails to parse cannot leave the previous answer's groups
    // behind.
    remoteManifestModel.reset();
    engine::Json parsed;
    try {
        parsed = engine::Json::parse(body);
    } catch (const std::exception& error) {
        engine::Log::Error(
            std::string("[ABTest] An error has occured while parsing ABTest manifest: ") + error.what(),
            LogTag);
        throw ManifestFormatException("The manifest is not JSON.");
    }
    remoteManifestModel = AbTestManifestModel::FromJson(parsed);
    return remoteManifestModel->ToManifest(random.get());
}

void ApiClient::SaveServerModel() {
    if (!dataState) {
        return;
    }
    const engine::Json model =
        remoteManifestModel ? remoteManifestModel->ToJson() : AbTestManifestModel().ToJson();
    dataState->Set<engine::Json>(ManifestStorageKey, model);
    engine::Preferences::Save();
}

void ApiClient::RestoreServerModel() {
    if (!dataState) {
        return;
    }
    const engine::Json saved = dataState->Get<engine::Json>(ManifestStorageKey);
    if (IsEmptyData(saved)) {
        return;
    }
    try {
        remoteManifestModel = AbTestManifestModel::FromJson(saved);
    } catch (const std::exception&) {
        engine::Log::Warning("The saved A/B server model does not read; it is not restored.", LogTag);
    }
}

void ApiClient::SendJoin(const AbTestManifest& manifest, AbTestManifestErrorStatus status) const {
    // With no error and no group data the reported group is the configuration's alias; otherwise
    // it is the group name. A failure sets af_param_hc to "1" and adds its description.
    const bool noError = status == AbTestManifestErrorStatus::None;
    const bool noGroupData = IsEmptyData(manifest.AbTestData);
    const std::string group =
        noError && noGroupData ? manifest.RemoteConfigAlias() : manifest.AbTestGroupName();
    SendEvent("ab_test_join", {{"af_param_test", ""},
                               {"af_param_group", group},
                               {"af_param_hc", noError ? "0" : "1"},
                               {"af_error_description", ErrorDescription(status)}});
}

void ApiClient::SendEvent(const std::string& name,
                          const Modules::General::Abstraction::EventParameters& parameters) const {
    if (!eventLogger) {
        return;
    }
    // An exception let through here would abandon the request midway, before the changed manifest
    // is written back.
    try {
        eventLogger->SendEvent(name, parameters);
    } catch (const std::exception& error) {
        engine::Log::Error("[ABTest] The event logger failed on '" + name + "': " + error.what(), LogTag);
    }
}

}  // namespace AbTest::ApiClient::V2
