#pragma once

#include <any>
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Type.h"

namespace Modules::General::Utilities {

// A version number of any number of dot-separated non-negative parts ("1.2.3"), compared part by
// part; parts written with leading zeros or signs keep their text, which decides between equal
// numbers (1.01 < 1.1). The store-update check compares the store's version with the build's.
// Immutable value.
class ExtendedVersion {
public:
    static constexpr char VersionSeparator = '.';

    // ArgumentException for no numbers, ArgumentOutOfRangeException ("versionNumbers") for a
    // negative one. The texts are the numbers in plain decimal.
    explicit ExtendedVersion(std::vector<std::int32_t> versionNumbers);
    // Parts split at every '.', each read as a decimal integer (white space around and a sign
    // allowed) and kept as written. ArgumentException for an empty text or a part that does not
    // parse, ArgumentOutOfRangeException ("subversion") for a negative part.
    explicit ExtendedVersion(std::string_view version);

    const std::vector<std::int32_t>& Numbers() const noexcept { return intRepresentation; }
    const std::vector<std::string>& Parts() const noexcept { return splitStringRepresentation; }

    // The part texts joined with '.'.
    const std::string& StringRepresentation() const;
    std::string ToString() const { return StringRepresentation(); }

    // -1, 0 or 1.
    int CompareTo(const ExtendedVersion& other) const;
    // 1 for an empty value; an ExtendedVersion (held directly or by pointer) compares; anything
    // else is an ArgumentException.
    int CompareTo(const std::any& other) const;

    // Same number of parts and equal part texts.
    bool Equals(const ExtendedVersion& other) const;
    bool Equals(const std::any& other) const;
    // The sum (wrapping) of the part texts' hashes.
    std::int32_t GetHashCode() const;
    // A version made from the same numbers: texts in plain decimal.
    ExtendedVersion Clone() const { return ExtendedVersion(intRepresentation); }

    friend bool operator==(const ExtendedVersion& a, const ExtendedVersion& b) { return a.Equals(b); }
    friend bool operator<(const ExtendedVersion& a, const ExtendedVersion& b) { return a.CompareTo(b) < 0; }
    friend bool operator<=(const ExtendedVersion& a, const ExtendedVersion& b) { return a.CompareTo(b) <= 0; }
    friend bool operator>(const ExtendedVersion& a, const ExtendedVersion& b) { return b < a; }
    friend bool operator>=(const ExtendedVersion& a, const ExtendedVersion& b) { return b <= a; }

    // Orderings of versions that may be missing: a missing left operand is an
    // ArgumentNullException on "v1" (for Greater*, the right one, as the operands are exchanged).
    static bool LessThan(const ExtendedVersion* v1, const ExtendedVersion* v2);
    static bool LessThanOrEqual(const ExtendedVersion* v1, const ExtendedVersion* v2);
    static bool GreaterThan(const ExtendedVersion* v1, const ExtendedVersion* v2) { return LessThan(v2, v1); }
    static bool GreaterThanOrEqual(const ExtendedVersion* v1, const ExtendedVersion* v2) {
        return LessThanOrEqual(v2, v1);
    }
    // Two missing versions are equal, one missing is not equal to a present one.
    static bool AreEqual(const ExtendedVersion* v1, const ExtendedVersion* v2);

private:
    std::vector<std::string> splitStringRepresentation;
    std::vector<std::int32_t> intRepresentation;
    mutable std::string stringRepresentation;
};

}  // namespace Modules::General::Utilities

ENGINE_REGISTER_TYPE(Modules::General::Utilities::ExtendedVersion, "Modules.General.Utilities",
                     "ExtendedVersion");
