#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "engine/storage/ContentWriter.h"
#include "game/CairnetPlugin/Runtime/AppHost/AppHost.h"
#include "game/CairnetPlugin/Runtime/AppHost/CommonAppHost.h"
#include "game/CairnetPlugin/Runtime/Storage/DataModelSingleton.h"
#include "game/CairnetPlugin/Runtime/Storage/FileSystemStorage.h"
#include "game/CairnetPlugin/Runtime/Storage/StorageService.h"
#include "tests/game/CairnetPlugin/Runtime/HostTestSupport.h"

namespace Modules::Cairnet::test {

// A model of the application; writing it fails while `failToWrite` is set (a serializer error).
struct Progress : Storage::DataModel {
    int generation = 0;
    std::string note;
    bool failToWrite = false;

    template <class Io>
    void ReadFields(Io& io) {
        if constexpr (std::is_same_v<Io, engine::ContentWriter>) {
            if (failToWrite) {
                throw std::runtime_error("cannot write this progress");
            }
        }
        io.Field("generation", generation);
        io.Field("note", note);
    }
};

// The shared settings model of the application.
struct Settings : Storage::DataModelSingleton<Settings> {
    int volume = 3;

    template <class Io>
    void ReadFields(Io& io) {
        io.Field("volume", volume);
    }
};

// The file system under a source, failing from a chosen mutating step on ("delete", "move") as a
// full or broken disk would; every other call goes to the real files.
class FailingFileSystem final : public Storage::IFileSystemStorage,
                                public Storage::IHierarchicalFileSystemStorage {
public:
    // Fail the n-th (1-based) delete or move from now on; 0 never.
    int failAt = 0;

    std::string GetRootPath(Storage::StorageScope scope) override { return real.GetRootPath(scope); }
    bool FileExists(const std::string& path) override { return real.FileExists(path); }
    std::unique_ptr<engine::Stream> CreateFile(const std::string& path) override {
        return real.CreateFile(path);
    }
    std::unique_ptr<engine::Stream> OpenFile(const std::string& path) override { return real.OpenFile(path); }
    void DeleteFile(const std::string& path) override {
        Step();
        real.DeleteFile(path);
    }
    void CopyFile(const std::string& source, const std::string& destination) override {
        real.CopyFile(source, destination);
    }
    void MoveFile(const std::string& source, const std::string& destination) override {
        Step();
        real.MoveFile(source, destination);
    }
    bool DirectoryExists(const std::string& path) override { return real.DirectoryExists(path); }
    void CreateDirectory(const std::string& path) override { real.CreateDirectory(path); }
    void DeleteDirectory(const std::string& path) override { real.DeleteDirectory(path); }

private:
    void Step() {
        if (failAt > 0 && ++steps >= failAt) {
            throw engine::IOException("The disk gave up.");
        }
    }
    int steps = 0;
    Storage::CommonFileSystemStorage real;
};

// A default host (the storage plugin and nothing else) run on the fake Java side.
class StorageTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        StartHost();
    }
    void StartHost() {
        builder = AppHost::CreateDefault();
        host = std::static_pointer_cast<CommonAppHost>(builder->Build());
        ASSERT_TRUE(host->RunAsync().IsCompletedSuccessfully());
    }
    Storage::IStorageService& Service() { return *host->StorageService(); }
    std::string Roaming() const { return data.Path() + "/Roaming"; }

    std::shared_ptr<CommonAppHostBuilder> builder;
    std::shared_ptr<CommonAppHost> host;
};

}  // namespace Modules::Cairnet::test

ENGINE_REGISTER_TYPE(Modules::Cairnet::test::Progress, "Tests", "Progress");
ENGINE_REGISTER_TYPE(Modules::Cairnet::test::Settings, "Tests", "Settings");
