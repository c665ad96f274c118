/*
 * Moves A/B test values between JSON and the game's test-data objects, choosing the functions by
 * the object's exact run-time class. A table pairs each class with a fill and a write function;
 * Bind adds to it, while Fill and ToJson look the class up, copy its pair out and call it without
 * the lock. The built-in fill functions go through an AbTestDataReader, which leaves a member
 * alone when its value is missing, null or unusable. The write functions emit the same member
 * names, so both halves of a pair must change together.
 */
#include "game/AbTestPlugin/Runtime/Service/AbTestDataBinding.h"

#include <map>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/base/Log.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/AbTestPopupData.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/ModulesSamplingAbTestData.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/RemoteAvailabilityAbTestData.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/SamplingAbTestData.h"
#include "game/GeneralPlugin/Runtime/Scripts/InAppUpdate/InAppUpdateAbTestData.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/Type.h"

namespace AbTest {

namespace {

namespace Abstraction = Modules::General::Abstraction;

// Either function may be empty: Fill then does nothing and ToJson gives an empty object.
struct Functions {
    AbTestDataBinding::FillFunction fill;
    AbTestDataBinding::WriteFunction write;
};
using Table = std::map<std::type_index, Functions>;

// The static_cast is unchecked; it holds because the table calls this function only for objects
// whose exact class is ModulesSamplingAbTestData.
void FillSampling(Abstraction::IAbTestData& object, AbTestDataReader& reader) {
    auto& data = static_cast<Abstraction::ModulesSamplingAbTestData&>(object);
    reader.Property<bool>("IsSamplingMigrationAllowed",
                          [&data](bool value) { data.SetIsSamplingMigrationAllowed(value); });
    const engine::Json* modules = reader.Find("SamplingTestDataPerModule");
    // Find also returns nullptr for a JSON null, so a null map keeps the modules the object
    // already has.
    if (modules == nullptr) {
        return;
    }
    if (!modules->is_object()) {
        reader.Skip("SamplingTestDataPerModule");
        return;
    }
    // The configured map replaces the default one; each module starts from the defaults.
    Abstraction::ModulesSamplingAbTestData::PerModule perModule;
    // For {"A": {"SamplingDropPercent": 30}, "B": null, "C": 5} the new map gets A with 30 and the
    // default events, B with defaults only, and no C, which is logged instead.
    for (auto it = modules->begin(); it != modules->end(); ++it) {
        auto module = std::make_shared<Abstraction::SamplingAbTestData>();
        if (it.value().is_object()) {
            AbTestDataReader entry(it.value(), reader.ClassName() + ".SamplingTestDataPerModule." + it.key());
            entry.Property<int>("SamplingDropPercent",
                                [&module](int value) { module->SetSamplingDropPercent(value); });
            entry.Property<std::vector<std::string>>("SamplingDropEvents",
                                                     [&module](std::vector<std::string> value) {
                                                         module->SetSamplingDropEvents(std::move(value));
                                                     });
        } else if (!it.value().is_null()) {
            reader.Skip("SamplingTestDataPerModule." + it.key());
            continue;
        }
        if (perModule.ContainsKey(it.key())) {
            perModule[it.key()] = module;
        } else {
            perModule.Add(it.key(), module);
        }
    }
    data.SetSamplingTestDataPerModule(std::move(perModule));
}

void FillPopup(Abstraction::IAbTestData& object, AbTestDataReader& reader) {
    auto& data = static_cast<Abstraction::AbTestPopupData&>(object);
    reader.Property<std::string>("AttPopupTargetIosVersion", [&data](const std::string& value) {
        data.SetAttPopupTargetIosVersion(value);
    });
}

// A JSON null counts as absent, so a remote null cannot clear a ForcedUpdateVersion that is
// already set.
void FillInAppUpdate(Abstraction::IAbTestData& object, AbTestDataReader& reader) {
    auto& data = static_cast<Modules::General::InAppUpdate::InAppUpdateAbTestData&>(object);
    reader.Field("IsSoftUpdateEnabled", data.IsSoftUpdateEnabled);
    reader.Field("ForcedUpdateVersion", data.ForcedUpdateVersion);
}

void FillAvailability(Abstraction::IAbTestData& object, AbTestDataReader& reader) {
    auto& data = static_cast<Abstraction::RemoteAvailabilityAbTestData&>(object);
    reader.Property<bool>("IsApplicationEnabled",
                          [&data](bool value) { data.SetIsApplicationEnabled(value); });
    reader.Property<bool>("IsAppsflyerInitializationEnabled",
                          [&data](bool value) { data.SetIsAppsflyerInitializationEnabled(value); });
}

// A null module is written as JSON null, which FillSampling reads back as a module with default
// values.
engine::Json WriteSampling(const Abstraction::IAbTestData& object) {
    const auto& data = static_cast<const Abstraction::ModulesSamplingAbTestData&>(object);
    engine::Json modules = engine::Json::object();
    for (const auto& [name, module] : data.SamplingTestDataPerModule()) {
        modules[name] = module ? engine::Json{{"SamplingDropPercent", module->SamplingDropPercent()},
                                              {"SamplingDropEvents", module->SamplingDropEvents()}}
                               : engine::Json(nullptr);
    }
    return {{"IsSamplingMigrationAllowed", data.IsSamplingMigrationAllowed()},
            {"SamplingTestDataPerModule", std::move(modules)}};
}

engine::Json WritePopup(const Abstraction::IAbTestData& object) {
    const auto& data = static_cast<const Abstraction::AbTestPopupData&>(object);
    return {{"AttPopupTargetIosVersion", data.AttPopupTargetIosVersion()}};
}

engine::Json WriteInAppUpdate(const Abstraction::IAbTestData& object) {
    const auto& data = static_cast<const Modules::General::InAppUpdate::InAppUpdateAbTestData&>(object);
    return {{"IsSoftUpdateEnabled", data.IsSoftUpdateEnabled},
            {"ForcedUpdateVersion",
             data.ForcedUpdateVersion ? engine::Json(*data.ForcedUpdateVersion) : engine::Json(nullptr)}};
}

engine::Json WriteAvailability(const Abstraction::IAbTestData& object) {
    const auto& data = static_cast<const Abstraction::RemoteAvailabilityAbTestData&>(object);
    return {{"IsApplicationEnabled", data.IsApplicationEnabled()},
            {"IsAppsflyerInitializationEnabled", data.IsAppsflyerInitializationEnabled()}};
}

// Created on the first call, like the table below, so Bind also works from another file's static
// initializer.
std::mutex& Lock() {
    static std::mutex lock;
    return lock;
}

// Call with Lock() held: the reference gives direct access to a map that Bind may change from
// another thread.
Table& Bindings() {
    static Table table{
        {std::type_index(typeid(Abstraction::ModulesSamplingAbTestData)), {FillSampling, WriteSampling}},
        {std::type_index(typeid(Abstraction::AbTestPopupData)), {FillPopup, WritePopup}},
        {std::type_index(typeid(Modules::General::InAppUpdate::InAppUpdateAbTestData)),
         {FillInAppUpdate, WriteInAppUpdate}},
        {std::type_index(typeid(Abstraction::RemoteAvailabilityAbTestData)),
         {FillAvailability, WriteAvailability}},
    };
    return table;
}

// Returns a copy so that the lock is released before the functions run. A fill function may then
// call Bind or Fill itself, which would deadlock on this non-recursive mutex, and a rebinding
// cannot destroy a function in use.
std::optional<Functions> Lookup(const std::type_info& type) {
    std::lock_guard guard(Lock());
    const auto it = Bindings().find(std::type_index(type));
    if (it == Bindings().end()) {
        return std::nullopt;
    }
    return it->second;
}

}  // namespace

// A later binding for the same class replaces both functions at once, the built-in pairs included,
// so leaving out write also removes the class's JSON form.
void AbTestDataBinding::Bind(const std::type_info& type, FillFunction fill, WriteFunction write) {
    std::lock_guard guard(Lock());
    Bindings()[std::type_index(type)] = Functions{std::move(fill), std::move(write)};
}

bool AbTestDataBinding::IsBound(const std::type_info& type) {
    return Lookup(type).has_value();
}

void AbTestDataBinding::Fill(Modules::General::Abstraction::IAbTestData& data, const engine::Json& values) {
    // typeid on the reference gives the object's dynamic class, and only that exact class is
    // looked up: an object derived from a bound class does not get its base's binding.
    const std::type_info& type = typeid(data);
    const auto functions = Lookup(type);
    if (!functions || !functions->fill) {
        return;  // a class with no remote members (e.g. one whose members are all read-only)
    }
    AbTestDataReader reader(values, Modules::General::Ioc::Type::FromTypeInfo(type).Name());
    functions->fill(data, reader);
}

engine::Json AbTestDataBinding::ToJson(const Modules::General::Abstraction::IAbTestData& data) {
    const auto functions = Lookup(typeid(data));
    if (!functions || !functions->write) {
        return engine::Json::object();
    }
    return functions->write(data);
}

}  // namespace AbTest
