/*
 * Picks a test group by two random rolls and converts the test section from and to JSON. FromJson
 * fills the percentage and the groups, which GetRandomTestData then reads, asking WeightOf for
 * each group's share. The overload without arguments runs the same roll on one shared generator.
 */
#include "game/AbTestPlugin/Runtime/ApiClient/V2/AbTestDataModel.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "engine/base/Log.h"
#include "game/AbTestPlugin/Runtime/ApiClient/V2/ManifestFormatException.h"
#include "game/AbTestPlugin/Runtime/ApiClient/V2/ManifestJson.h"

namespace AbTest::ApiClient::V2 {

namespace {

// The value points into the model's own data, so an entry is usable only while that data is
// unchanged; the roll copies the winner out.
struct Group {
    std::string name;
    const engine::Json* value;
    int weight;
};

// A missing or malformed weight is logged and counts as 0, so one bad group loses its chance
// without stopping the roll for the others.
int WeightOf(const std::string& name, const engine::Json& group) {
    const engine::Json* weight =
        group.is_object() ? ManifestJson::Member(group, AbTestDataModel::DistributionPercent, true) : nullptr;
    if (weight == nullptr) {
        engine::Log::Info("Test group `" + name + "` data has no `distributionPercent` property", "ABTest");
        return 0;
    }
    try {
        return ManifestJson::Integer(weight, AbTestDataModel::DistributionPercent);
    } catch (const ManifestFormatException&) {
        engine::Log::Warning(
            "Test group `" + name + "` has a `distributionPercent` that is not a whole number", "ABTest");
        return 0;
    }
}

}  // namespace

std::pair<std::string, engine::Json> AbTestDataModel::GetRandomTestData() {
    static std::mutex lock;
    static engine::RandomGenerator random;
    // Held for the whole roll, because the generator is shared by every model and thread.
    std::lock_guard guard(lock);
    return GetRandomTestData(random);
}

std::pair<std::string, engine::Json> AbTestDataModel::GetRandomTestData(
    engine::RandomGenerator& random) const {
    if (!data.is_object() || data.empty()) {
        return {};
    }
    const int r1 = random.Next(0, 100);
    // With percent 30, a roll of 29 goes on to the groups and a roll of 30 joins none.
    if (r1 >= percent) {
        return {};
    }
    const int r2 = random.Next(0, 100);
    std::vector<Group> groups;
    for (auto it = data.begin(); it != data.end(); ++it) {
        const int weight = WeightOf(it.key(), it.value());
        if (weight > 0) {
            groups.push_back(Group{it.key(), &it.value(), weight});
        }
    }
    std::stable_sort(groups.begin(), groups.end(),
                     [](const Group& a, const Group& b) { return a.weight < b.weight; });
    // With weights 20 and 50 the running sums are 20 and 70: a roll of 35 passes over the first
    // group and takes the second, and a roll of 70 or more takes none. The wide type keeps large
    // weights from overflowing the sum.
    long long sum = 0;
    for (const Group& group : groups) {
        sum += group.weight;
        if (r2 < sum) {
            return {group.name, *group.value};
        }
    }
    return {};
}

AbTestDataModel AbTestDataModel::FromJson(const engine::Json& json) {
    ManifestJson::ExpectObject(json, "ab_test");
    AbTestDataModel model;
    model.percent = ManifestJson::Integer(ManifestJson::Member(json, "percent", true), "ab_test.percent");
    model.data = ManifestJson::Object(ManifestJson::Member(json, "data", true), "ab_test.data");
    return model;
}

engine::Json AbTestDataModel::ToJson() const {
    engine::Json json = engine::Json::object();
    json["percent"] = percent;
    json["data"] = data;
    return json;
}

}  // namespace AbTest::ApiClient::V2
