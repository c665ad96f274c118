/*
 * Parses, orders and compares versions made of non-negative numbers. Each part is kept twice, as a
 * number and as its original text: ordering looks at the number first and the text second, while
 * equality and hashing use the text alone. Both constructors fill the two lists in step, and
 * CompareTo relies on their equal length. The overloads taking std::any and the static pointer
 * helpers add the handling of missing versions and then use the same comparisons.
 */
#include "game/GeneralPlugin/Runtime/Scripts/Utilities/ExtendedVersion.h"

#include <algorithm>
#include <cstddef>
#include <optional>

#include "engine/base/Exceptions.h"
#include "engine/base/Format.h"
#include "engine/base/NumberText.h"

namespace Modules::General::Utilities {

namespace {

bool IsBlank(std::string_view text) {
    // Also true for an empty text, so the constructor refuses both with one test.
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}

// Ordinal, by code unit; a prefix orders first.
int CompareTexts(const std::string& a, const std::string& b) {
    const int order = a.compare(b);
    // compare promises only a sign, so the result is brought to -1, 0 or 1.
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

// A stable 32-bit string hash (FNV-1a); only sums of it are ever compared.
std::uint32_t TextHash(const std::string& text) {
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : text) {
        // Unsigned arithmetic, so the product wraps as the hash expects.
        hash = (hash ^ c) * 16777619u;
    }
    return hash;
}

// Accepts a version held by value or through a pointer. any_cast matches the exact type, so const
// and non-const pointers need a test each. Null means either another type or a null pointer, and a
// version held by value is valid only as long as the std::any is.
const ExtendedVersion* AsVersion(const std::any& value) {
    if (const auto* version = std::any_cast<ExtendedVersion>(&value)) {
        return version;
    }
    if (const auto* pointer = std::any_cast<const ExtendedVersion*>(&value)) {
        return *pointer;
    }
    if (const auto* pointer = std::any_cast<ExtendedVersion*>(&value)) {
        return *pointer;
    }
    return nullptr;
}

}  // namespace

ExtendedVersion::ExtendedVersion(std::vector<std::int32_t> versionNumbers) {
    if (versionNumbers.empty()) {
        throw engine::ArgumentException("At least one version number must be specified!");
    }
    for (std::int32_t number : versionNumbers) {
        if (number < 0) {
            throw engine::ArgumentOutOfRangeException(
                "versionNumbers",
                engine::Format("Negative version numbers like {0} are not allowed!", number));
        }
    }
    intRepresentation = std::move(versionNumbers);
    splitStringRepresentation.reserve(intRepresentation.size());
    for (std::int32_t number : intRepresentation) {
        // The texts are derived from the numbers, so a version built this way equals one parsed
        // from the same plain digits.
        splitStringRepresentation.push_back(std::to_string(number));
    }
}

ExtendedVersion::ExtendedVersion(std::string_view version) {
    if (IsBlank(version)) {
        throw engine::ArgumentException("Empty version string is not allowed!");
    }
    std::size_t start = 0;
    while (true) {
        const std::size_t end = version.find(VersionSeparator, start);
        // For the last part, end is npos and substr takes the rest of the text.
        const std::string part(version.substr(start, end == std::string_view::npos ? end : end - start));
        const std::optional<std::int32_t> number = engine::NumberText::TryParseInt32(part);
        if (!number) {
            throw engine::ArgumentException("Can't parse version " + part + "!");
        }
        if (*number < 0) {
            throw engine::ArgumentOutOfRangeException(
                "subversion", "Negative version numbers like " + part + " are not allowed!");
        }
        intRepresentation.push_back(*number);
        // The text is kept as written: a part "02" that parses to 2 still prints as "02" and
        // differs from "2" in Equals.
        splitStringRepresentation.push_back(part);
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
}

const std::string& ExtendedVersion::StringRepresentation() const {
    // Joined on first use and cached; an empty cache means not built yet. This const method
    // therefore writes to the object on its first call.
    if (stringRepresentation.empty()) {
        std::string text;
        for (std::size_t i = 0; i < splitStringRepresentation.size(); ++i) {
            if (i > 0) {
                text.push_back(VersionSeparator);
            }
            text += splitStringRepresentation[i];
        }
        stringRepresentation = std::move(text);
    }
    return stringRepresentation;
}

int ExtendedVersion::CompareTo(const ExtendedVersion& other) const {
    const std::size_t common = std::min(intRepresentation.size(), other.intRepresentation.size());
    for (std::size_t i = 0; i < common; ++i) {
        // Numbers decide first, so 10 ranks above 9 although its text would sort before it.
        if (intRepresentation[i] != other.intRepresentation[i]) {
            return intRepresentation[i] < other.intRepresentation[i] ? -1 : 1;
        }
        // Reached with equal numbers only. It keeps the order in line with Equals: "2" and "02"
        // are both 2, yet "2" ranks higher because its first character is greater.
        if (splitStringRepresentation[i] != other.splitStringRepresentation[i]) {
            return CompareTexts(splitStringRepresentation[i], other.splitStringRepresentation[i]);
        }
    }
    if (intRepresentation.size() == other.intRepresentation.size()) {
        return 0;
    }
    // With all common parts equal the shorter version is lower, so parts 1, 2 rank below 1, 2, 0;
    // trailing zeros are not ignored.
    return intRepresentation.size() < other.intRepresentation.size() ? -1 : 1;
}

int ExtendedVersion::CompareTo(const std::any& other) const {
    // Any version ranks above a missing one.
    if (!other.has_value()) {
        return 1;
    }
    if (const ExtendedVersion* version = AsVersion(other)) {
        return CompareTo(*version);
    }
    // AsVersion returned null, so the held type has to tell a null pointer from a foreign type,
    // which throws below.
    if (other.type() == typeid(const ExtendedVersion*) || other.type() == typeid(ExtendedVersion*)) {
        return 1;  // a null pointer is a missing version
    }
    throw engine::ArgumentException(
        engine::Format("Argument must be {0} instance!", engine::TypeName<ExtendedVersion>()));
}

bool ExtendedVersion::Equals(const ExtendedVersion& other) const {
    return splitStringRepresentation == other.splitStringRepresentation;
}

bool ExtendedVersion::Equals(const std::any& other) const {
    const ExtendedVersion* version = AsVersion(other);
    // A foreign type or a null pointer is simply unequal here, where CompareTo throws for the
    // foreign type.
    return version != nullptr && Equals(*version);
}

std::int32_t ExtendedVersion::GetHashCode() const {
    std::uint32_t sum = 0;
    for (const std::string& part : splitStringRepresentation) {
        // Equal versions have equal parts and so equal sums. The sum ignores order, so parts 1, 2
        // and 2, 1 share a hash and Equals must tell them apart.
        sum += TextHash(part);
    }
    return static_cast<std::int32_t>(sum);
}

bool ExtendedVersion::LessThan(const ExtendedVersion* v1, const ExtendedVersion* v2) {
    if (v1 == nullptr) {
        throw engine::ArgumentNullException("v1");
    }
    // A missing right side ranks below every version, so the answer is false; a missing left side
    // is an error instead.
    return v2 == nullptr ? false : v1->CompareTo(*v2) < 0;
}

bool ExtendedVersion::LessThanOrEqual(const ExtendedVersion* v1, const ExtendedVersion* v2) {
    if (v1 == nullptr) {
        throw engine::ArgumentNullException("v1");
    }
    return v2 == nullptr ? false : v1->CompareTo(*v2) <= 0;
}

bool ExtendedVersion::AreEqual(const ExtendedVersion* v1, const ExtendedVersion* v2) {
    if (v1 == nullptr || v2 == nullptr) {
        // Two null pointers are equal; one null and one version are not.
        return v1 == v2;
    }
    return v1->Equals(*v2);
}

}  // namespace Modules::General::Utilities
