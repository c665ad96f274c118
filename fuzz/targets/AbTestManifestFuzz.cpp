// A/B manifest bodies as the server sends them: the whole input is one body, answered with 200 to a
// device without a stored manifest, then again to the same device with what it stored. Every body
// ends in a group (the rolled one or "hardcoded"), a stored state of the current format that reads
// back, one "ab_test_join" at the first launch, and test data filled without an error.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/CancellationTokenSource.h"
#include "engine/base/RandomGenerator.h"
#include "fuzz/FuzzSupport.h"
#include "game/AbTestPlugin/Runtime/ApiClient/V2/ApiClient.h"
#include "game/AbTestPlugin/Runtime/Service/AbTestServiceData.h"
#include "game/AbTestPlugin/Runtime/Service/RequiredAbDataStorage.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IEventLogger.h"

namespace {

using AbTest::AbTestServiceData;
using AbTest::ApiClient::V2::AbTestManifest;
using AbTest::ApiClient::V2::ApiClient;

// Counts "ab_test_join" events and ignores the others. Both launches share one instance, so joins
// runs on across them; only its value after the first launch is checked.
class CountingLogger final : public Modules::General::Abstraction::IEventLogger {
public:
    void SendEvent(const std::string& eventName,
                   const Modules::General::Abstraction::EventParameters&) override {
        if (eventName == "ab_test_join") {
            ++joins;
        }
    }
    int joins = 0;
};

class BodyClient final : public ApiClient {
public:
    BodyClient(std::shared_ptr<CountingLogger> logger, std::string text)
        : ApiClient(std::move(logger), nullptr), body(std::move(text)) {
        // Each launch builds its own client and so starts again from seed 7. A fixed seed keeps
        // the roll repeatable, so an input that fails once fails again when replayed.
        SetRandom(std::make_shared<engine::RandomGenerator>(7));
    }
    // Stands in for the network: it parses the body on the spot and never awaits anything, which
    // is what lets Launch expect a finished task. Status and tag are the same on both launches, so
    // the second one also gets a full answer to read.
    engine::Task<DownloadResult> DownloadManifestAsync(std::string, engine::CancellationToken) override {
        DownloadResult result;
        result.httpResponseCode = 200;
        result.eTag = "tag";
        result.manifest = ReadServerManifest(body);
        co_return result;
    }

private:
    std::string body;
};

std::shared_ptr<AbTestManifest> Launch(const std::shared_ptr<CountingLogger>& logger, const std::string& body,
                                       const std::shared_ptr<AbTestServiceData>& state) {
    BodyClient client(logger, body);
    engine::CancellationTokenSource source;
    auto task = client.RequestAbTestManifestAsync(state, source.Token());
    // No loop runs here to resume a suspended task, so completion is checked before Result() is
    // read.
    FUZZ_CHECK(task.IsCompleted(), "the request finishes with a synchronous download");
    return task.Result();
}

void CheckApplied(const std::shared_ptr<AbTestManifest>& manifest, const AbTestServiceData& state) {
    FUZZ_CHECK(manifest != nullptr, "a manifest always comes back");
    FUZZ_CHECK(!manifest->AbTestGroupName().empty(), "the device is always in a group");
    // A state that was not modified passes with whatever version it holds; only one that the
    // request rewrote must carry the current format.
    FUZZ_CHECK(!state.IsModified() || state.ManifestVersion() == AbTestManifest::FormatVersion,
               "a rewritten state has the current format");
    // The result is dropped on purpose: the written manifest only has to read back, and an
    // exception from this line or the next leaves the target uncaught and ends the process.
    AbTestManifest::FromJson(manifest->ToJson());
    manifest->PopulateTestsData(Modules::General::RequiredAbDataStorage::CreateAll());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    const std::string body(reinterpret_cast<const char*>(data), size);
    auto logger = std::make_shared<CountingLogger>();

    auto state = std::make_shared<AbTestServiceData>();
    const auto first = Launch(logger, body, state);
    CheckApplied(first, *state);
    FUZZ_CHECK(state->IsModified(), "the first launch stores what it applied");
    FUZZ_CHECK(logger->joins == 1, "the first launch joins exactly once");

    // Going through JSON mimics a restart: the second launch knows only what the state writes out,
    // not what the first object held in memory.
    auto stored = AbTestServiceData::FromJson(state->ToJson());
    FUZZ_CHECK(stored->GetManifestInfo() != nullptr, "the stored manifest reads back");
    const auto second = Launch(logger, body, stored);
    CheckApplied(second, *stored);
    // The body is unchanged, so moving from one rolled group to a different rolled group fails;
    // keeping the group or falling back to the default passes.
    FUZZ_CHECK(second->AbTestGroupName() == first->AbTestGroupName() ||
                   second->AbTestGroupName() == AbTestManifest::DefaultGroupName,
               "the group is kept or left for the default");
    return 0;
}
