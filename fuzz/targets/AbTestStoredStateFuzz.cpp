// The A/B service's stored state and the stored server model, as a damaged preference store may hand
// them back. The input is a selector byte and a JSON text. Selector % 3:
//   0: the service state, with a manifest request that fails (the stored manifest stays in force);
//   1: the service state, with the two-group manifest answered 200 (the merge);
//   2: the stored server model ("ab_test_manifest_storage") read back and turned into a manifest.
// A text that is not JSON is skipped (the stores hold JSON). Only ManifestFormatException may come
// out of the two readers that document it; every launch ends in a group and a readable state.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/async/CancellationTokenSource.h"
#include "engine/base/RandomGenerator.h"
#include "fuzz/FuzzSupport.h"
#include "game/AbTestPlugin/Runtime/ApiClient/V2/AbTestManifestModel.h"
#include "game/AbTestPlugin/Runtime/ApiClient/V2/ApiClient.h"
#include "game/AbTestPlugin/Runtime/ApiClient/V2/ManifestFormatException.h"
#include "game/AbTestPlugin/Runtime/Service/AbTestServiceData.h"
#include "game/AbTestPlugin/Runtime/Service/AbTestServiceUtils.h"

namespace {

using AbTest::AbTestServiceData;
using AbTest::ApiClient::V2::AbTestManifest;
using AbTest::ApiClient::V2::AbTestManifestModel;
using AbTest::ApiClient::V2::ApiClient;
using AbTest::ApiClient::V2::ManifestFormatException;

constexpr const char* TwoGroups = R"({"config":{"Version":"7","Data":{"delayBetweenInterstitials":45}},
  "ab_test":{"percent":100,"data":{"fast_ads":{"distributionPercent":50,"delayBetweenInterstitials":20},
  "slow_ads":{"distributionPercent":50,"delayBetweenInterstitials":90}}}})";

class StateClient final : public ApiClient {
public:
    explicit StateClient(bool answering) : ApiClient(nullptr, nullptr), answers(answering) {
        SetRandom(std::make_shared<engine::RandomGenerator>(3));
    }
    engine::Task<DownloadResult> DownloadManifestAsync(std::string, engine::CancellationToken) override {
        if (!answers) {
            throw ManifestFormatException("unreadable answer");
        }
        DownloadResult result;
        result.httpResponseCode = 200;
        result.eTag = "tag";
        result.manifest = ReadServerManifest(TwoGroups);
        co_return result;
    }

private:
    bool answers;
};

// The group the stored state holds, or "" when it has none or does not read.
std::string StoredGroup(AbTestServiceData& state) {
    if (!AbTest::AbTestServiceUtils::EqualsIgnoreCase(state.ManifestVersion(),
                                                      AbTestManifest::FormatVersion)) {
        return {};
    }
    try {
        const auto info = state.GetManifestInfo();
        return info ? info->AbTestGroupName() : std::string();
    } catch (const ManifestFormatException&) {
        return {};
    }
}

void LaunchOn(const engine::Json& json, bool answers) {
    auto state = AbTestServiceData::FromJson(json);
    const std::string before = StoredGroup(*state);
    StateClient client(answers);
    engine::CancellationTokenSource source;
    auto task = client.RequestAbTestManifestAsync(state, source.Token());
    FUZZ_CHECK(task.IsCompleted(), "the request finishes with a synchronous download");
    const auto manifest = task.Result();
    FUZZ_CHECK(manifest != nullptr && !manifest->AbTestGroupName().empty(), "the device is in a group");
    FUZZ_CHECK(!state->IsModified() || state->ManifestVersion() == AbTestManifest::FormatVersion,
               "a rewritten state has the current format");
    if (!answers) {
        FUZZ_CHECK(before.empty() || manifest->AbTestGroupName() == before,
                   "a failed request keeps the stored group");
    }
    const auto stored = AbTestServiceData::FromJson(state->ToJson());
    AbTestManifest::FromJson(manifest->ToJson());
    if (state->IsModified()) {
        FUZZ_CHECK(stored->GetManifestInfo() != nullptr, "a rewritten state reads back");
    }
}

void ReadServerModel(const engine::Json& json) {
    std::shared_ptr<AbTestManifestModel> model;
    try {
        model = AbTestManifestModel::FromJson(json);
    } catch (const ManifestFormatException&) {
        return;
    }
    FUZZ_CHECK(model != nullptr, "a model that reads is given");
    engine::RandomGenerator random(5);
    const auto manifest = model->ToManifest(&random);
    FUZZ_CHECK(manifest != nullptr && !manifest->AbTestGroupName().empty(), "the model gives a group");
    AbTestManifestModel::FromJson(model->ToJson());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    fuzz::Input input(data, size);
    const int selector = input.Byte() % 3;
    const auto json = engine::Json::parse(input.Rest(), nullptr, false);
    if (json.is_discarded()) {
        return 0;
    }
    if (selector == 2) {
        ReadServerModel(json);
    } else {
        LaunchOn(json, selector == 1);
    }
    return 0;
}
