/*
 * Covers the debugging helpers: build information, logging that depends on the build kind,
 * readable type names and assertions. The resources path and the debug flag are process-wide, so
 * the tests that change them set them again before they end. Small probes make hidden work
 * visible, such as a type that counts how often it is formatted.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Type.h"
#include "engine/scene/Application.h"
#include "engine/storage/ApplicationPaths.h"
#include "game/GeneralPlugin/Runtime/Scripts/Debug/BuildInfo.h"
#include "game/GeneralPlugin/Runtime/Scripts/Debug/CustomDebug.h"
#include "game/GeneralPlugin/Runtime/Scripts/Debug/TypeNameHelper.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Assertions/Assert.h"
#include "tests/support/ExpectThrow.h"

namespace DebugTests {
// The virtual destructor makes the type polymorphic, so typeid on an object gives its run-time
// class.
struct Probe {
    virtual ~Probe() = default;
};
}  // namespace DebugTests

// The two texts are the parts of the display name: joined by a dot they give "Tests.Debug.Probe",
// and the short form uses only the second.
ENGINE_REGISTER_TYPE(DebugTests::Probe, "Tests.Debug", "Probe");

namespace DebugTests {
namespace {

using Modules::General::BuildInfo;
using Modules::General::CustomDebug;
using Modules::General::TypeNameHelper;

TEST(BuildInfo, MissingResourceGivesEmptyValues) {
    // The shipped content has the file; a resources folder without it stands for a build that has none.
    // (The file is read once per process, and ctest runs each case in its own.)
    const std::string shipped = engine::ApplicationPaths::ResourcesPath();
    engine::ApplicationPaths::SetResourcesPath(engine::ApplicationPaths::TemporaryCachePath() +
                                               "/no-resources");
    // The path has to be switched before this call, because the first lookup decides what is read.
    // A missing file must give an empty text and no error.
    EXPECT_EQ(BuildInfo::GetInfoByKey(BuildInfo::BuildNumberKey), "");
    engine::ApplicationPaths::SetResourcesPath(shipped);
    EXPECT_EQ(BuildInfo::GetInfoByKey("no such key"), "");
}

TEST(CustomDebug, WritesOnlyInADebugBuild) {
    // Counts how often it is turned into text. The count sits behind a pointer, so the const
    // ToString can raise it and copies of the object share it.
    struct Loud {
        std::string ToString() const {
            ++*formatted;
            return "loud";
        }
        int* formatted;
    };
    int formatted = 0;
    engine::ScopedLogCapture log;
    engine::Application::SetDebugBuild(false);
    CustomDebug::LogError("hidden");
    // With debugging off, the argument must not even be formatted; the count of 0 shows that a
    // suppressed message does no text work.
    CustomDebug::LogWarningFormat("{0}", Loud{&formatted});
    EXPECT_FALSE(CustomDebug::Enable());
    EXPECT_EQ(log->Count(), 0U);
    EXPECT_EQ(formatted, 0);

    engine::Application::SetDebugBuild(true);
    CustomDebug::LogError("shown");
    CustomDebug::LogWarningFormat("value {0}", Loud{&formatted});
    // The flag goes back to false before the checks, which only read what the capture has already
    // collected.
    engine::Application::SetDebugBuild(false);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "shown"));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "value loud"));
}

TEST(TypeNameHelper, NamesObjectsByTheirRunTimeClass) {
    // An empty pointer has no class to name, so the result is absent and not an empty text.
    EXPECT_FALSE(TypeNameHelper::GetTypeDisplayName(Modules::General::Ioc::AnyPtr()).has_value());
    std::shared_ptr<Probe> probe = std::make_shared<Probe>();
    EXPECT_EQ(TypeNameHelper::GetTypeDisplayName(Modules::General::Ioc::AnyPtr(probe)), "Tests.Debug.Probe");
    // The second argument drops the namespace part; without it the full name is given.
    EXPECT_EQ(TypeNameHelper::GetTypeDisplayName(Modules::General::Ioc::AnyPtr(probe), false), "Probe");
    EXPECT_EQ(TypeNameHelper::GetTypeDisplayName(engine::TypeOf<Probe>(), false), "Probe");
    EXPECT_EQ(TypeNameHelper::BuiltInTypeNames().at(typeid(std::int32_t)), "int");
}

TEST(Assert, FailuresCarryTheGivenOrTheDefaultMessage) {
    // Gives the IsNull row something to point at. The expected message shows the type name 'int'
    // and not the value 0.
    int object = 0;
    struct Row {
        const char* name;
        std::function<void()> call;
        std::string message;
    };
    // Each row holds a failing call and its exact message. A given message replaces the default
    // completely, and the last row shows that an empty one counts as given too.
    const std::vector<Row> rows = {
        {"IsTrue", [] { Assertions::Assert::IsTrue(false); },
         "Assertion exception.\nExpected: 'true'\nBut was: 'false'"},
        {"IsNull", [&] { Assertions::Assert::IsNull(&object); },
         "Assertion exception.\nExpected: 'null'\nBut was: 'int'"},
        {"IsNotNull", [] { Assertions::Assert::IsNotNull(static_cast<const int*>(nullptr)); },
         "Assertion exception.\nExpected: 'not null'\nBut was: 'null'"},
        {"AreEquals", [] { Assertions::Assert::AreEquals(1, 2); },
         "Assertion exception.\nExpected: '1'\nBut was: '2'"},
        {"Throw", [] { Assertions::Assert::Throw(); }, "Assertion exception was thrown explicitly."},
        {"given message", [] { Assertions::Assert::IsTrue(false, "custom"); }, "custom"},
        {"empty message", [] { Assertions::Assert::Throw(""); }, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Any other exception type, or none, is a failure for the row; the checks inside run only
        // when an assertion was caught.
        if (const auto error = TobbleTestSupport::Caught<Assertions::AssertionException>(
                [&] { row.call(); }, ::testing::Message() << "no assertion")) {
            EXPECT_EQ(error->Message(), row.message);
            // The frames of the assertion helper itself must not appear in the trace, so it points
            // to the code that asserted.
            EXPECT_EQ(error->StackTrace().find("Assertions::Assert"), std::string::npos);
        }
    }
    // The other side of the table: conditions that hold, including a null pointer for IsNull, must
    // pass without throwing.
    EXPECT_NO_THROW(Assertions::Assert::IsTrue(true));
    EXPECT_NO_THROW(Assertions::Assert::IsNull(static_cast<const int*>(nullptr)));
    EXPECT_NO_THROW(Assertions::Assert::AreEquals(3, 3));
}

}  // namespace
}  // namespace DebugTests
