/*
 * Checks the group roll against a prediction made from the same random numbers. A second generator
 * with the same seed yields the two draws in advance, and each case turns them into the expected
 * group. This holds as long as the model draws the percent roll first and the group roll second,
 * both from 0 to 99.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/base/RandomGenerator.h"
#include "game/AbTestPlugin/Runtime/ApiClient/V2/AbTestDataModel.h"

namespace {

using AbTest::ApiClient::V2::AbTestDataModel;

struct RollCase {
    const char* name;
    const char* data;
    // The share of users in the test at all: the first draw must be below it. With 40, a draw of
    // 39 gets a group and 40 gets none.
    int percent;
    // The expected group for the two draws; "" is no group.
    std::string (*expected)(int r1, int r2);
};

TEST(AbTestDataModelTests, RollFollowsPercentThenAscendingWeights) {
    // Weights are added up from the smallest. With 20 and 30, a second draw of 35 is past A's 20
    // but under 50, so it gives B.
    const RollCase cases[] = {
        {"30/70", R"({"A":{"distributionPercent":30},"B":{"distributionPercent":70}})", 100,
         [](int, int r2) { return std::string(r2 < 30 ? "A" : "B"); }},
        {"70/30 tries B first", R"({"A":{"distributionPercent":70},"B":{"distributionPercent":30}})", 100,
         [](int, int r2) { return std::string(r2 < 30 ? "B" : "A"); }},
        {"weights under 100", R"({"A":{"distributionPercent":20},"B":{"distributionPercent":30},"C":{}})",
         100, [](int, int r2) { return std::string(r2 < 20   ? "A"
                                                   : r2 < 50 ? "B"
                                                             : ""); }},
        {"equal weights keep manifest order",
         R"({"Y":{"distributionPercent":50},"X":{"distributionPercent":50}})", 100,
         [](int, int r2) { return std::string(r2 < 50 ? "Y" : "X"); }},
        {"percent 40", R"({"A":{"distributionPercent":100}})", 40,
         [](int r1, int) { return std::string(r1 < 40 ? "A" : ""); }},
        {"percent 0", R"({"A":{"distributionPercent":100}})", 0, [](int, int) { return std::string(); }},
        {"no groups", R"({})", 100, [](int, int) { return std::string(); }},
    };
    engine::ScopedLogCapture quiet;  // the group without a weight logs at every roll
    for (const auto& test : cases) {
        AbTestDataModel model;
        model.SetPercent(test.percent);
        model.SetData(engine::Json::parse(test.data));
        for (int seed = 0; seed < 300; ++seed) {
            engine::RandomGenerator random(seed);
            engine::RandomGenerator twin(seed);
            const int r1 = twin.Next(0, 100);
            const int r2 = twin.Next(0, 100);
            const auto [group, value] = model.GetRandomTestData(random);
            const std::string want = model.Data().empty() ? std::string() : test.expected(r1, r2);
            ASSERT_EQ(group, want) << test.name << ", r1 " << r1 << ", r2 " << r2;
            if (!group.empty()) {
                // The value returned must be the chosen group's own entry in the data.
                EXPECT_EQ(value, model.Data()[group]) << test.name;
            }
        }
    }
}

}  // namespace
