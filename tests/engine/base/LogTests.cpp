/*
 * Checks that a scoped capture takes over the log sink, records the level, context, message and
 * exception of what is logged, and puts the previous sink back at the end of its scope.
 */
#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include "engine/base/Exceptions.h"

namespace engine {
namespace {

TEST(Log, CaptureSeesLevelsContextAndErrors) {
    auto before = Log::Sink();
    {
        ScopedLogCapture capture;
        Log::Info("hello");
        Log::Warning("[Pool] low", "Pool");
        Log::Exception(std::make_exception_ptr(KeyNotFoundException::ForKey("x")), "Player");
        const auto entries = capture->Entries();
        // The entries are indexed below, so a wrong count ends the test here; the capture's
        // destructor still runs on that early return.
        ASSERT_EQ(entries.size(), 3u);
        EXPECT_EQ(entries[1].level, LogLevel::Warning);
        EXPECT_EQ(entries[1].context, "Pool");
        EXPECT_EQ(entries[2].message,
                  "KeyNotFoundException: The given key 'x' was not present in the dictionary.");
        EXPECT_TRUE(entries[2].exception != nullptr);
        EXPECT_TRUE(capture->Contains(LogLevel::Info, "hello"));
        EXPECT_FALSE(capture->Contains(LogLevel::Error, "hello"));
    }
    EXPECT_EQ(Log::Sink(), before);  // the previous sink is back
}

}  // namespace
}  // namespace engine
