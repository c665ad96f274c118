#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAbTestData.h"

namespace Modules::General::Abstraction {

// The A/B test of the tracking-consent popup: the tracking popup shows from a target OS version on,
// the data-protection popup below it.
class AbTestPopupData : public IAbTestData {
public:
    static constexpr const char* DefaultTargetIosVersion = "14.5";
    static constexpr const char* DefaultCurrentIosVersion = "1.0";

    AbTestPopupData();

    std::string AttPopupTargetIosVersion() const;
    // Parses two to four dot-separated numbers; a malformed text raises the version-parsing error
    // (ArgumentException, FormatException, ArgumentOutOfRangeException or OverflowException) and
    // leaves the target unchanged.
    void SetAttPopupTargetIosVersion(std::string_view value);

    bool IsShowAttPopup() const;
    bool IsShowGdprPopup() const;

private:
    // Major, minor, build, revision; -1 where the text had no part.
    using Version = std::array<int, 4>;
    static Version ParseVersion(std::string_view text);
    static std::string VersionText(const Version& version);
    Version CurrentIosVersion() const;

    Version targetIosVersion;
    std::optional<Version> currentIosVersion;
};

}  // namespace Modules::General::Abstraction

ENGINE_REGISTER_TYPE(Modules::General::Abstraction::AbTestPopupData, "Modules.General.Abstraction",
                     "AbTestPopupData", Modules::General::Abstraction::IAbTestData);
