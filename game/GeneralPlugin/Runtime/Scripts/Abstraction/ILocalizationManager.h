/*
 * Declares the contract for fetching texts by key and for switching the locale they come from. The
 * lookup returns a string by value, so a text that a view already holds does not follow a later
 * locale change; the change event gives such views a moment to fetch again.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Type.h"

namespace Modules::General::Abstraction {

// Texts by key for the current locale; nothing implements it here.
class ILocalizationManager {
public:
    virtual ~ILocalizationManager() = default;

    virtual engine::Event<const std::string&>& OnLocaleChanged() = 0;
    virtual std::string CurrentLocale() const = 0;
    virtual std::string DeviceLocale() const = 0;
    virtual bool HasLocale(const std::string& locale) const = 0;
    virtual bool TrySetLocale(const std::string& locale, bool isForce) = 0;
    virtual std::vector<std::string> GetAllLocales() const = 0;
    virtual std::string GetLocalizedText(const std::string& key) const = 0;
};

}  // namespace Modules::General::Abstraction

ENGINE_REGISTER_TYPE(Modules::General::Abstraction::ILocalizationManager, "Modules.General.Abstraction",
                     "ILocalizationManager");
