// A file source that keeps its previous copy, killed with SIGKILL while it saves rising
// generations: the next load is always one whole generation no older than the last one saved, and
// at most two files beside the actual one and its backup are ever left.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "game/CairnetPlugin/Runtime/Serialization/BsonDataSerializer.h"
#include "game/CairnetPlugin/Runtime/Storage/FileSystemDataSource.h"
#include "tests/engine/reliability/KillHarness.h"
#include "tests/support/TempFolder.h"

namespace Modules::Cairnet::Storage::test {
namespace {

using engine::testing::KillHarness;

struct Generation : DataModel {
    std::int64_t number = 0;
    std::string payload;

    template <class Io>
    void ReadFields(Io& io) {
        io.Field("number", number);
        io.Field("payload", payload);
    }
};

std::shared_ptr<FileSystemDataSource<Generation>> Source(const std::string& folder) {
    return std::make_shared<FileSystemDataSource<Generation>>(
        folder + "/Generation.dat", std::make_shared<CommonFileSystemStorage>(),
        std::make_shared<Serialization::BsonDataSerializer>());
}

class FileSourceKillTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousSink = engine::Log::SetSink(std::make_shared<engine::CapturingLogSink>());
    }
    void TearDown() override { engine::Log::SetSink(previousSink); }

    void Write(std::int64_t generation) {
        static std::shared_ptr<FileSystemDataSource<Generation>>* source =
            new std::shared_ptr<FileSystemDataSource<Generation>>(
                Source(folder.Path()));  // lives until the kill
        (*source)->Load();
        (*source)->Model()->number = generation;
        (*source)->Model()->payload = KillHarness::Payload(generation);
        if (!(*source)->Save()) {
            throw std::runtime_error("Save failed");
        }
    }
    // The generation a fresh source loads; nothing without a file, -1 for a model that is no whole one.
    std::optional<std::int64_t> Read() {
        auto source = Source(folder.Path());
        if (!source->IsExists()) {
            return std::nullopt;
        }
        source->Load();
        const auto& model = *source->Model();
        return KillHarness::GenerationOf(model.payload) == model.number ? model.number : -1;
    }
    std::vector<std::string> Leftovers() {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
            const std::string name = entry.path().filename().string();
            if (name != "Generation.dat" && name != "Generation_bak.dat") {
                names.push_back(name);
            }
        }
        return names;
    }

    std::shared_ptr<engine::ILogSink> previousSink;
    TobbleTestSupport::TempFolder folder{"tobble-source-kill"};
    KillHarness harness;
};

TEST_F(FileSourceKillTest, EveryLoadIsAWholeGenerationAndLeftoversStayBounded) {
    harness.Run([&](std::int64_t generation) { Write(generation); },
                [&](std::int64_t durable, std::int64_t newest) {
                    const std::optional<std::int64_t> found = Read();
                    if (!found) {
                        EXPECT_EQ(durable, 0) << "generation " << durable << " was lost";
                        return;
                    }
                    EXPECT_NE(*found, -1) << "the load holds no whole generation";
                    EXPECT_GE(*found, durable) << "generation " << durable << " was lost";
                    EXPECT_LE(*found, newest);
                    const auto left = Leftovers();
                    EXPECT_LE(left.size(), 2U) << left.size() << " leftovers, e.g. " << left.front();
                });
}

}  // namespace
}  // namespace Modules::Cairnet::Storage::test
