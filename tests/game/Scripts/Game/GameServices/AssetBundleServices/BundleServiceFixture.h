/*
 * Gives bundle tests a started asset bundle service that talks to a scripted loopback server and
 * keeps its files in a temporary folder. Setup points the application paths at that folder and
 * writes settings naming the server's address. A test then builds bundles and a manifest, queues
 * them as responses, and calls Started, which runs frames until initialization completes. The
 * manifest has to be queued before that call, since starting fetches it.
 */
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/base/Hash.h"
#include "engine/bundles/BundleFile.h"
#include "engine/bundles/BundleHash.h"
#include "engine/scene/Application.h"
#include "engine/storage/ApplicationPaths.h"
#include "engine/storage/Resources.h"
#include "engine/storage/SettingsRegistry.h"
#include "game/Scripts/AssetBundlesCode/Manifest.h"
#include "game/Scripts/Game/BuildEnvironment/EnvironmentSettings.h"
#include "game/Scripts/Game/GameServices/AssetBundleServices/AssetBundlesService.h"
#include "game/Scripts/Game/GameServices/AssetBundleServices/AssetBundlesServiceData.h"
#include "tests/engine/async/AsyncFixture.h"
#include "tests/support/ScriptedHttpServer.h"
#include "tests/support/TempFolder.h"

namespace BundleTesting {

using AssetBundlesCode::CustomBundleDetails;
using AssetBundlesCode::Manifest;
using Game::GameServices::AssetBundleServices::AssetBundlesService;

// One bundle as the content server keeps it.
struct ServedBundle {
    std::string name;
    std::vector<std::uint8_t> bytes;
    // Taken from the packed bytes, and part of the served file name, so changed content gets a new
    // path.
    engine::BundleHash hash;
    std::uint32_t crc = 0;

    // For example, a bundle named "arena" is served as "arena_" followed by its hash text.
    std::string FileName() const { return name + "_" + hash.ToString(); }
};

// The headless scene with fresh data, cache and resources folders, a loopback content server
// whose address is the Dev environment's, and debug-build logging. Frames advance the manual real
// time by `step`, so the downloader's waits pass in a few frames.
class BundleServiceFixture : public engine::testing::AsyncFixture {
protected:
    void SetUp() override {
        AsyncFixture::SetUp();
        // This flag and the paths below are process-wide, which is why TearDown puts them back.
        engine::Application::SetDebugBuild(true);
        engine::ApplicationPaths::SetPersistentDataPath((temp.Path() / "data").string());
        engine::ApplicationPaths::SetTemporaryCachePath((temp.Path() / "cache").string());
        engine::ApplicationPaths::SetResourcesPath((temp.Path() / "resources").string());
        // The registration outlives a single test, so it is made only if an earlier test has not
        // done so.
        if (!engine::SettingsRegistry::IsRegistered<Game::BuildEnvironment::EnvironmentSettings>()) {
            Game::BuildEnvironment::EnvironmentSettings::RegisterSettings();
        }
        Game::GameServices::AssetBundleServices::AssetBundlesServiceData::RegisterSettings();
        // Environment 0 is selected and the one address is listed under key 0, so the service
        // resolves to the loopback server.
        WriteSettings(0, "{\"0\": \"" + server.Url() + "\"}");
    }

    // Settings assets are kept once loaded: a test that writes them anew drops the loaded ones.
    void WriteSettings(int environment, const std::string& urls) {
        WriteSettingFiles(environment, urls);
        // Comes after the files are written, so the next load reads the new contents.
        engine::Resources::UnloadAll();
    }
    void TearDown() override {
        // The service is released before the base fixture is torn down and before the paths it
        // worked with are reset.
        service.reset();
        AsyncFixture::TearDown();
        engine::Application::SetDebugBuild(false);
        engine::ApplicationPaths::ResetToDefaults();
    }

    // The environment and the servers by environment (a JSON object of number to address).
    void WriteSettingFiles(int environment, const std::string& urls) {
        const auto resources = temp.Path() / "resources";
        // An output stream does not create missing folders, so they have to exist before the files
        // are opened.
        std::filesystem::create_directories(resources / "Data");
        std::filesystem::create_directories(resources / "Configs/AssetBundleConfigs");
        // The stream is a temporary, so the file is flushed and closed at the end of the
        // statement, before anything reads it.
        std::ofstream(resources / "Data/EnvironmentSettings.json")
            << "{\"environmentType\": " << environment << "}";
        std::string items;
        const auto parsed = nlohmann::json::parse(urls);
        // Keys are written without quotes and become numbers, while dump keeps a value quoted and
        // escaped: {"0": "u"} turns into {"key": 0, "value": "u"}. A key that is not a number
        // would make the file invalid JSON.
        for (const auto& [key, value] : parsed.items()) {
            items += (items.empty() ? "" : ",") + std::string("{\"key\": ") + key +
                     ", \"value\": " + value.dump() + "}";
        }
        std::ofstream(resources / "Configs/AssetBundleConfigs/AssetBundlesServiceData.json")
            << "{\"urlsByEnvironmentType\": {\"list\": [" << items
            << "]}, \"allowOrigin\": \"https://tobble.test\"}";
    }

    static ServedBundle MakeBundle(const std::string& name, const std::string& text) {
        ServedBundle b;
        b.name = name;
        // The bundle holds a single entry, data.txt, with the text as its bytes.
        b.bytes = engine::BundleFile::Write(name, {{"data.txt", {text.begin(), text.end()}}});
        // Hash and checksum cover the whole packed file rather than the text, matching what the
        // server sends.
        b.hash = engine::BundleHash::Of(b.bytes);
        b.crc = engine::Hash::Crc32(b.bytes);
        return b;
    }

    // Dependencies are matched to bundles by index, and the list may be shorter. With bundles a
    // and b and dependencies {{"b"}}, a depends on b and b gets none.
    static std::vector<std::uint8_t> ManifestOf(
        const std::vector<ServedBundle>& bundles,
        const std::vector<std::vector<std::string>>& dependencies = {}) {
        Manifest::DetailsMap map;
        for (std::size_t i = 0; i < bundles.size(); ++i) {
            CustomBundleDetails d;
            // The plain name goes in here, without the hash suffix that FileName adds; the hash
            // has its own field.
            d.m_FileName = bundles[i].name;
            d.m_Crc = bundles[i].crc;
            d.m_Hash = bundles[i].hash.ToString();
            d.m_Size = static_cast<std::int64_t>(bundles[i].bytes.size());
            // A missing or empty list leaves the pointer unset instead of pointing at an empty
            // vector.
            if (i < dependencies.size() && !dependencies[i].empty()) {
                d.m_Dependencies = std::make_shared<std::vector<std::string>>(dependencies[i]);
            }
            map.Add(bundles[i].name, d);
        }
        Manifest manifest;
        manifest.SetResults(map);
        return manifest.Serialize();
    }

    void ServeManifest(const std::vector<std::uint8_t>& bytes) {
        // Building the string from iterators keeps zero bytes, which a C string conversion would
        // cut off.
        server.Enqueue("/Android/Android", 200, std::string(bytes.begin(), bytes.end()));
    }
    void Serve(const ServedBundle& b) {
        // The path comes from the bundle's own hash, so the manifest has to be built from the same
        // bundle for the service to ask for it.
        server.Enqueue("/Android/" + b.FileName(), 200, std::string(b.bytes.begin(), b.bytes.end()));
    }

    // Runs frames until the condition holds (false after `limit` of wall time).
    bool Until(const std::function<bool()>& done,
               std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        // The limit uses the steady clock, not the manual time that frames advance, so a stalled
        // transfer still ends the wait.
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() >= end) {
                return false;
            }
            // The server answers in real time, so each round gives it a moment before the next
            // frame. The condition is tested first, so one that already holds costs no frame.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            RunFrame(step);
        }
        return true;
    }

    // A started service, its manifest fetched.
    std::shared_ptr<AssetBundlesService> Started() {
        service = std::make_shared<AssetBundlesService>();
        bool completed = false;
        service->InitializeService([&] { completed = true; }).Forget();
        // An EXPECT is needed because the ASSERT macros return without a value and this method
        // returns one. After a timeout the test is marked failed but continues.
        EXPECT_TRUE(Until([&] { return completed; }));
        return service;
    }

    // Declared before the server and the service, so the folder is destroyed after both.
    TobbleTestSupport::TempFolder temp{"tobble-bundle-service"};
    tobble::testing::ScriptedHttpServer server;
    std::shared_ptr<AssetBundlesService> service;
    // Manual time added per frame: at 0.1, a wait of 1.0 passes in about ten frames. A test can
    // change it before calling Until.
    double step = 0.1;
};

}  // namespace BundleTesting
