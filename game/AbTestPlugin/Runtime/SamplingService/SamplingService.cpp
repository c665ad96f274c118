/*
 * Decides once per module whether this device drops that module's sampled events, and keeps the
 * decision across launches. InitializeService fetches the needed services and calls Initialize,
 * which loads the saved state, refreshes the event lists from the A/B configuration and then lets
 * Decide reuse or roll each decision. The two lookup methods answer from the maps that Initialize
 * fills, so they know no modules before it has run.
 */
#include "game/AbTestPlugin/Runtime/SamplingService/SamplingService.h"

#include <algorithm>
#include <exception>

#include "engine/base/Log.h"
#include "engine/storage/Preferences.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAbTestService.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAnalyticsManager.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/ModulesSamplingAbTestData.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/SamplingAbTestData.h"
#include "game/GeneralPlugin/Runtime/Scripts/DataState/DataStateService.h"
#include "game/GeneralPlugin/Runtime/Scripts/DataState/IDataStateService.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"

namespace Modules::AbTest {

namespace Abstraction = General::Abstraction;

void SamplingService::InitializeService(
    General::Ioc::IServiceContainer&, engine::Delegate<void()> onCompleteCallback,
    engine::Delegate<void(IInitializableService&, Abstraction::InitializationStatus)> onErrorCallback) {
    auto manager = General::Services::AnalyticsManager();
    auto abTest = General::Services::AbTestService();
    auto state = General::DataStateService::Instance();
    if (!manager || !abTest || !state) {
        engine::Log::Error("[SamplingService] The analytics manager or the A/B test service is missing.",
                           "Sampling");
        if (onErrorCallback) {
            onErrorCallback(*this, Abstraction::InitializationStatus::Failed);
        }
        return;
    }
    try {
        Initialize(manager, abTest, state);
    } catch (const std::exception& error) {
        // No decisions: every event is sent. The queue goes on.
        engine::Log::Error(std::string("[SamplingService] ") + error.what(), "Sampling");
        if (onErrorCallback) {
            onErrorCallback(*this, Abstraction::InitializationStatus::Warning);
        }
        return;
    }
    if (onCompleteCallback) {
        onCompleteCallback();
    }
}

void SamplingService::Initialize(std::shared_ptr<Abstraction::IEventLogger> analyticsManager,
                                 std::shared_ptr<Abstraction::IAbTestService> abTestService,
                                 std::shared_ptr<General::IDataStateService> state) {
    // Must be set before Load and Save, which both go through dataState.
    dataState = std::move(state);
    Load();
    auto config = abTestService->GetTestData<Abstraction::ModulesSamplingAbTestData>();
    // Without a configuration no list or decision is added, and InitializeService still reports
    // completion.
    if (!config) {
        return;
    }
    const auto& modules = config->SamplingTestDataPerModule();
    // This loop gives each configured module a stored entry, which Decide relies on. A new module
    // starts undecided; a known one gets the current event list but keeps its earlier decision.
    for (const auto& [name, data] : modules) {
        lists[name] = data ? data->SamplingDropEvents() : std::vector<std::string>{};
        auto it = std::find_if(stored.begin(), stored.end(),
                               [&](const auto& entry) { return entry.first == name; });
        if (it == stored.end()) {
            stored.emplace_back(name, Datum{lists[name], std::nullopt});
        } else {
            it->second.events = lists[name];
        }
    }
    // Outside this group, refreshed event lists reach storage only when a decision or the
    // migration below triggers a save.
    if (abTestService->CurrentGroupName() == "hardcoded") {
        Save();
    }
    for (const auto& [name, data] : modules) {
        const auto [sampledOut, isNew] = Decide(data.get(), name, config->IsSamplingMigrationAllowed());
        decisions[name] = sampledOut;
        // Only a fresh decision is announced and saved, so a module whose decision was loaded
        // sends no second analytics_join. Modules that are sampled out send none at all.
        if (isNew) {
            if (!sampledOut && analyticsManager) {
                analyticsManager->SendEvent("analytics_join", {{"module_name", name}});
            }
            Save();
        }
    }
}

// Returns whether the module is sampled out and whether that was decided just now. Needs an entry
// for moduleName in stored, unless data is null; null data means not sampled out, and nothing is
// recorded.
std::pair<bool, bool> SamplingService::Decide(const Abstraction::SamplingAbTestData* data,
                                              const std::string& moduleName, bool migrationAllowed) {
    if (data == nullptr) {
        return {false, false};
    }
    auto it = std::find_if(stored.begin(), stored.end(),
                           [&](const auto& entry) { return entry.first == moduleName; });
    Datum& entry = it->second;
    if (entry.enabled.has_value()) {
        // Migration lets a device that was not sampled out roll again. The migrated flag is shared
        // by the whole service and saved, so the first module that qualifies uses it up; a module
        // already sampled out keeps its decision.
        if (migrationAllowed && !*entry.enabled && !migrated) {
            migrated = true;
            Save();
        } else {
            return {*entry.enabled, false};
        }
    }
    bool sampledOut = false;
    if (data->SamplingDropPercent() != 0) {
        if (!random) {
            random = std::make_shared<engine::RandomGenerator>();
        }
        // With a drop percent of 30, a roll of 29 samples the device out and a roll of 30 does
        // not. A percent of 0 skips the roll.
        sampledOut = random->Next(0, 100) < data->SamplingDropPercent();
    }
    entry.enabled = sampledOut;
    return {sampledOut, true};
}

// A module without a decision is not blocked.
bool SamplingService::IsBlockingEventsEnabledForModule(const std::string& moduleName) {
    const auto it = decisions.find(moduleName);
    return it != decisions.end() && it->second;
}

// The list is returned whatever the decision was, so a caller must also ask
// IsBlockingEventsEnabledForModule before dropping events.
std::vector<std::string> SamplingService::FindBlockedEventsListForModule(const std::string& moduleName) {
    const auto it = lists.find(moduleName);
    return it != lists.end() ? it->second : std::vector<std::string>{};
}

void SamplingService::Load() {
    // Reset first, so that missing or misshapen saved data leaves a clean start instead of a mix
    // with earlier entries.
    stored.clear();
    migrated = false;
    const engine::Json json = dataState->Get<engine::Json>(StorageKey);
    if (!json.is_object()) {
        return;
    }
    const auto flag = json.find("IsEventSamplingMigrated");
    migrated = flag != json.end() && flag->is_boolean() && flag->get<bool>();
    const auto modules = json.find("DataPerModule");
    if (modules == json.end() || !modules->is_object()) {
        return;
    }
    // An entry of the wrong shape is still added, with no events and no decision, so the module is
    // rolled again if it is configured.
    for (auto it = modules->begin(); it != modules->end(); ++it) {
        Datum datum;
        if (it.value().is_object()) {
            const auto events = it.value().find("EventSamplingData");
            if (events != it.value().end() && events->is_array()) {
                for (const auto& event : *events) {
                    if (event.is_string()) {
                        datum.events.push_back(event.get<std::string>());
                    }
                }
            }
            // A missing or null value leaves the module undecided, which differs from a saved
            // false: false is a decision and is normally reused.
            const auto enabled = it.value().find("IsEventSamplingEnabled");
            if (enabled != it.value().end() && enabled->is_boolean()) {
                datum.enabled = enabled->get<bool>();
            }
        }
        stored.emplace_back(it.key(), std::move(datum));
    }
}

void SamplingService::Save() {
    engine::Json modules = engine::Json::object();
    // Writes every stored entry, including modules the current configuration no longer lists, so
    // their decisions survive if they return.
    for (const auto& [name, datum] : stored) {
        engine::Json entry = engine::Json::object();
        entry["EventSamplingData"] = datum.events;
        // Null marks an undecided module; writing false would make Load take it as already
        // decided.
        entry["IsEventSamplingEnabled"] =
            datum.enabled.has_value() ? engine::Json(*datum.enabled) : engine::Json();
        modules[name] = std::move(entry);
    }
    engine::Json json = engine::Json::object();
    json["IsEventSamplingMigrated"] = migrated;
    json["DataPerModule"] = std::move(modules);
    dataState->Set<engine::Json>(StorageKey, json);
    engine::Preferences::Save();
}

}  // namespace Modules::AbTest
