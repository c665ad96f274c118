/*
 * Checks version texts and the settings asset that supplies one of them. A version keeps both the
 * numbers it parsed and the text it was given: the numbers decide the order first and the text
 * breaks ties. Malformed input is checked by exception type and exact message, mostly through a
 * small helper that turns a throw into a string. The settings test writes a JSON asset to a
 * temporary folder, reads it through static getters, then repeats one read with no asset. Paths,
 * loaded resources and the settings instance are shared by the process, so that test resets them
 * before and after use.
 */
#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/storage/ApplicationPaths.h"
#include "engine/storage/Resources.h"
#include "game/GeneralPlugin/Runtime/Scripts/Utilities/ExtendedVersion.h"
#include "game/GeneralPlugin/Runtime/Scripts/Utilities/TargetSettings.h"
#include "tests/support/ExpectThrow.h"
#include "tests/support/TempFolder.h"

namespace {

using Modules::General::Utilities::ExtendedVersion;
using Modules::General::Utilities::TargetSettings;

// Returns the message of a thrown E, or of a type derived from it, and "no error" when the action
// returns normally. An exception of another type is not caught here and fails the calling test.
template <class E, class F>
std::string ErrorOf(F&& action) {
    try {
        action();
    } catch (const E& error) {
        return error.Message();
    }
    return "no error";
}

TEST(ExtendedVersion, ReadsAndWritesParts) {
    const ExtendedVersion text("1.2.3");
    EXPECT_EQ(text.Numbers(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(text.ToString(), "1.2.3");
    EXPECT_EQ(ExtendedVersion(std::vector<int>{1, 2, 3}).ToString(), "1.2.3");
    // Parsing accepts a leading space, a leading zero and a plus sign, giving 1 and 2, while
    // ToString returns the text exactly as written. Clone carries over the numbers only, so its
    // text is rebuilt as "1.2".
    const ExtendedVersion written(" 01.+2");
    EXPECT_EQ(written.Numbers(), (std::vector<int>{1, 2}));
    EXPECT_EQ(written.ToString(), " 01.+2");
    EXPECT_EQ(written.Clone().ToString(), "1.2");
    // The sign alone is not refused: -0 parses to 0, which is not negative.
    EXPECT_EQ(ExtendedVersion("-0").Numbers(), (std::vector<int>{0}));
}

TEST(ExtendedVersion, RejectsMalformedTexts) {
    EXPECT_EQ(ErrorOf<engine::ArgumentException>([] { ExtendedVersion(std::string_view(" ")); }),
              "Empty version string is not allowed!");
    // The message quotes the part that failed, not the whole text. Here that part is the empty one
    // between the dots, so nothing stands before the exclamation mark.
    EXPECT_EQ(ErrorOf<engine::ArgumentException>([] { ExtendedVersion("1..2"); }), "Can't parse version !");
    EXPECT_EQ(ErrorOf<engine::ArgumentException>([] { ExtendedVersion("1.2a"); }), "Can't parse version 2a!");
    // The part is all digits but larger than a 32-bit int can hold (2147483647), and it is
    // reported like any other unreadable part.
    EXPECT_EQ(ErrorOf<engine::ArgumentException>([] { ExtendedVersion("1.99999999999"); }),
              "Can't parse version 99999999999!");
    // A negative part has its own exception type. The parameter it names depends on the
    // constructor: "subversion" for a text, "versionNumbers" for a list.
    if (const auto error = TobbleTestSupport::Caught<engine::ArgumentOutOfRangeException>(
            [&] { ExtendedVersion("1.-2"); })) {
        EXPECT_EQ(error->ParamName(), "subversion");
        EXPECT_EQ(error->Message(),
                  "Negative version numbers like -2 are not allowed! (Parameter 'subversion')");
    }
    EXPECT_EQ(ErrorOf<engine::ArgumentException>([] { ExtendedVersion(std::vector<int>{}); }),
              "At least one version number must be specified!");
    // With two negative numbers in the list, the first one, -3, is reported.
    EXPECT_EQ(ErrorOf<engine::ArgumentOutOfRangeException>([] {
                  ExtendedVersion(std::vector<int>{1, -3, -4});
              }),
              "Negative version numbers like -3 are not allowed! (Parameter 'versionNumbers')");
}

TEST(ExtendedVersion, OrdersByNumbersThenByTexts) {
    struct Case {
        const char* left;
        const char* right;
        int order;
    };
    // "1.10" is above "1.9" because 10 > 9, although the texts alone would sort the other way.
    // "1.01" and "1.1" both hold 1 and 1, so the texts decide, and '0' sorts before '1'. In "1. 1"
    // the space does the same. When one list of numbers begins the other, the shorter is lower, as
    // with "1.2" and "1.2.0".
    const Case cases[] = {
        {"1.01", "1.1", -1}, {"1.1", "1.2", -1},    {"1.2", "1.2.0", -1},  {"1.10", "1.9", 1},
        {"2", "1.9.9", 1},   {"1.2.3", "1.2.3", 0}, {"1.001", "1.01", -1}, {"1. 1", "1.1", -1},
    };
    // Each pair is compared in both directions, so the order must be antisymmetric and the result
    // exactly -1, 0 or 1, not just a sign.
    for (const Case& c : cases) {
        const ExtendedVersion left(c.left);
        const ExtendedVersion right(c.right);
        EXPECT_EQ(left.CompareTo(right), c.order) << c.left << " vs " << c.right;
        EXPECT_EQ(right.CompareTo(left), -c.order) << c.right << " vs " << c.left;
        EXPECT_EQ(left == right, c.order == 0) << c.left;
        EXPECT_EQ(left < right, c.order < 0) << c.left;
        EXPECT_EQ(left >= right, c.order >= 0) << c.left;
    }
    EXPECT_NE(ExtendedVersion("1.01"), ExtendedVersion("1.1"));
    // One value comes from a text and the other from numbers; their texts agree, so their hashes
    // must agree too.
    EXPECT_EQ(ExtendedVersion("1.2").GetHashCode(), ExtendedVersion(std::vector<int>{1, 2}).GetHashCode());
}

TEST(ExtendedVersion, ComparesWithAnyValueAndMissingOnes) {
    const ExtendedVersion version("1.2");
    EXPECT_EQ(version.CompareTo(std::any()), 1);
    EXPECT_EQ(version.CompareTo(std::any(ExtendedVersion("1.3"))), -1);
    // A null pointer inside the any counts as missing, just like an empty any, and a missing value
    // sorts below every version.
    EXPECT_EQ(version.CompareTo(std::any(static_cast<const ExtendedVersion*>(nullptr))), 1);
    // A value of a foreign type makes CompareTo throw, while Equals further down just answers
    // false.
    EXPECT_EQ(ErrorOf<engine::ArgumentException>([&] { version.CompareTo(std::any(std::string("1.2"))); }),
              "Argument must be Modules.General.Utilities.ExtendedVersion instance!");
    EXPECT_TRUE(version.Equals(std::any(ExtendedVersion("1.2"))));
    EXPECT_FALSE(version.Equals(std::any(42)));

    // The ordering operators refuse a null on either side, but AreEqual accepts nulls: two are
    // equal, and one never equals a version.
    if (const auto error = TobbleTestSupport::Caught<engine::ArgumentNullException>(
            [&] { ExtendedVersion::LessThan(nullptr, &version); })) {
        EXPECT_EQ(error->ParamName(), "v1");
    }
    EXPECT_THROW(ExtendedVersion::GreaterThan(&version, nullptr), engine::ArgumentNullException);
    const ExtendedVersion older("1.1");
    EXPECT_TRUE(ExtendedVersion::GreaterThan(&version, &older));
    EXPECT_TRUE(ExtendedVersion::AreEqual(nullptr, nullptr));
    EXPECT_FALSE(ExtendedVersion::AreEqual(&version, nullptr));
}

TEST(TargetSettings, AnswersFromTheAndroidBlockOfTheAsset) {
    TobbleTestSupport::TempFolder temp("tobble-target-settings");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before anything loads it.
    std::ofstream(temp.Path() / "TargetSettings.json") << R"({
        "applicationStoreIdentifier": "store-id",
        "internalSettings": {"shouldUseInternalSettingsForLocalBuild": true, "applicationIdentifier": "local"},
        "androidSettings": {"applicationIdentifier": "com.example.toy", "applicationName": "Toy",
                            "applicationCompany": "Maker", "appProjectId": "p-1", "versionName": "1.4.2"},
        "amazonSettings": {"applicationIdentifier": "com.example.amazon"},
        "huaweiSettings": {"applicationIdentifier": "com.example.huawei"}
    })";
    engine::ApplicationPaths::SetResourcesPath(temp.Path().string());
    // Both the settings instance and the loaded resources must go after the path changes;
    // otherwise a getter could answer from an earlier load.
    TargetSettings::ResetInstance();
    engine::Resources::UnloadAll();

    EXPECT_EQ(TargetSettings::ApplicationStoreIdentifier(), "store-id");
    // Four blocks of the asset hold an applicationIdentifier. The Android one is returned even
    // though the internal settings have their local-build flag on.
    EXPECT_EQ(TargetSettings::ApplicationIdentifier(), "com.example.toy");
    EXPECT_EQ(TargetSettings::ApplicationName(), "Toy");
    EXPECT_EQ(TargetSettings::ApplicationCompany(), "Maker");
    EXPECT_EQ(TargetSettings::AppProjectId(), "p-1");
    EXPECT_EQ(ExtendedVersion(TargetSettings::VersionName()), ExtendedVersion("1.4.2"));
    EXPECT_TRUE(TargetSettings::InternalSettings().shouldUseInternalSettingsForLocalBuild);
    EXPECT_EQ(TargetSettings::Get()->huaweiSettings.applicationIdentifier, "com.example.huawei");

    // Without this second reset the getter below could still return "com.example.toy" from the
    // instance already loaded.
    TargetSettings::ResetInstance();
    engine::Resources::UnloadAll();
    engine::ApplicationPaths::ResetToDefaults();
    EXPECT_EQ(TargetSettings::ApplicationIdentifier(), "");  // no asset: defaults
    TargetSettings::ResetInstance();
}

}  // namespace
