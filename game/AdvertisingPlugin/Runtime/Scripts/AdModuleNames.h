/*
 * Turns ad modules and ad results into text, giving the enumerator's name where it is known and
 * its number otherwise.
 */
#pragma once

#include <string>

#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/AdActionResultType.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/AdModule.h"

namespace Modules::Advertising {

// The enumeration names the ad logs and analytics carry.
inline std::string AdModuleName(General::Abstraction::AdModule module) {
    using General::Abstraction::AdModule;
    // The switch has no default branch, so a compiler with the usual warnings can point out an
    // enumerator added later without a name here.
    switch (module) {
        case AdModule::None:
            return "None";
        case AdModule::RewardedVideo:
            return "RewardedVideo";
        case AdModule::Interstitial:
            return "Interstitial";
        case AdModule::Banner:
            return "Banner";
    }
    // Reached only by a value outside the cases above: a module cast from 42 gives "42" instead of
    // an empty text.
    return std::to_string(static_cast<int>(module));
}

inline std::string AdResultName(General::Abstraction::AdActionResultType result) {
    using General::Abstraction::AdActionResultType;
    switch (result) {
        case AdActionResultType::Error:
            return "Error";
        case AdActionResultType::Success:
            return "Success";
        case AdActionResultType::Skip:
            return "Skip";
        case AdActionResultType::NoInternet:
            return "NoInternet";
        case AdActionResultType::NotAvailable:
            return "NotAvailable";
    }
    // Same fallback as for modules, so an unknown result still leaves a readable trace.
    return std::to_string(static_cast<int>(result));
}

}  // namespace Modules::Advertising
