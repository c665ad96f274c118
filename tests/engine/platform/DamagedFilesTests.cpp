/*
 * Checks what the desktop stores and the signing key do when their files on disk are damaged or
 * too widely readable. Each test writes a file into a scratch data folder, opens the owner of that
 * file, and looks at three things: the copies set aside next to it, the captured log, and the file
 * mode. A damaged file must survive as a copy with its exact content, while the log may give the
 * position of the error but not the content.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/android/SharedPreferencesFile.h"
#include "engine/platform/notifications/DesktopLocalNotifications.h"
#include "engine/platform/purchasing/DesktopStore.h"
#include "engine/platform/purchasing/StoreSigningKey.h"
#include "engine/storage/Directory.h"
#include "engine/storage/File.h"
#include "engine/storage/Path.h"
#include "tests/engine/platform/PlatformTestSupport.h"

namespace engine::test {
namespace {

using purchasing::DesktopStore;
using purchasing::DesktopStoreOptions;
using purchasing::StoreSigningKey;

// Its leading "purchase-token" is the marker that the log messages are searched for.
constexpr const char* Token = "purchase-token-0123456789abcdefghijklmnopqrstuvwxyz-0123456789ABCD";

// Returns the contents of the files beside the path whose names begin with "<path>.corrupt-". They
// are sorted because a directory iterator gives entries in no fixed order.
std::vector<std::string> SetAsideCopies(const std::string& path) {
    std::vector<std::string> copies;
    for (const auto& entry : std::filesystem::directory_iterator(Path::GetDirectoryName(path))) {
        const std::string name = entry.path().string();
        if (name.starts_with(path + ".corrupt-")) {
            copies.push_back(File::ReadAllText(name));
        }
    }
    std::sort(copies.begin(), copies.end());
    return copies;
}

// Gives 0 when the file cannot be examined, so a missing file does not pass a check for 0600.
unsigned ModeOf(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 0777) : 0;
}

class DamagedPlatformFilesTest : public ::testing::Test {
protected:
    // The Java machine is a process-wide instance, so it is reset between tests. This body runs
    // before the data member is destroyed, so the scratch folder object still exists at that
    // point.
    ~DamagedPlatformFilesTest() override { JavaVm::Instance().Reset(); }
    std::string Platform(const std::string& name) const {
        return Path::Combine(data.Path(), "platform", name);
    }

    ScratchDataFolder data;
};

// Each store is opened over a damaged file twice: the copies of both damages stay, and no line
// of the log repeats what the file held.
TEST_F(DamagedPlatformFilesTest, EveryDamageIsKeptAndTheLogQuotesNoContent) {
    struct Case {
        const char* what;
        std::string path;
        // Constructs the store and lets it go again at once; reading the damaged file happens
        // within that short life.
        std::function<void()> open;
    };
    const std::vector<Case> cases = {
        {"shared preferences", Path::Combine(data.Path(), "shared_prefs", "prefs.json"),
         [&] { SharedPreferencesFile(Path::Combine(data.Path(), "shared_prefs"), "prefs"); }},
        {"store transactions", Platform("store_transactions.json"),
         [] {
             DesktopStoreOptions options;
             options.packageName = "com.example.tobble";
             DesktopStore store(std::move(options));
         }},
        {"notifications", Platform("notifications.json"), [] { DesktopLocalNotifications notifications; }},
    };
    for (const auto& c : cases) {
        // The file is written before its store has ever run, so the folder may not exist yet.
        Directory::CreateDirectory(Path::GetDirectoryName(c.path));
        // The first text breaks off after a properly quoted token. The second leaves the token
        // unquoted, so parsing fails on the token itself, where an error message that quotes its
        // input would reveal it.
        const std::vector<std::string> damages = {
            std::string(R"({"transactions":[{"purchaseToken":")") + Token + "\" broken",
            std::string(R"({"transactions":[{"purchaseToken":)") + Token + "}]}",
        };
        for (const auto& damage : damages) {
            File::WriteAllText(c.path, damage);
            // A fresh capture for each damage, so the error must come from this opening and not
            // from the one before.
            ScopedLogCapture log;
            c.open();
            EXPECT_TRUE(log->Contains(LogLevel::Error, "is damaged (syntax error at byte")) << c.what;
            for (const auto& entry : log->Entries()) {
                EXPECT_EQ(entry.message.find("purchase-token"), std::string::npos)
                    << c.what << ": " << entry.message;
            }
        }
        // Sorted to match SetAsideCopies. Equality shows that the second copy did not overwrite
        // the first and that neither text was altered.
        std::vector<std::string> expected = damages;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(SetAsideCopies(c.path), expected) << c.what;
    }
}

TEST_F(DamagedPlatformFilesTest, TheSigningKeyIsOwnerOnlyFromTheStart) {
    const std::string path = Platform("store_signing_key.pem");
    const auto made = StoreSigningKey::LoadOrCreate(path);
    EXPECT_EQ(ModeOf(path), 0600u);

    // A key found readable by others is tightened, and still the same key.
    ::chmod(path.c_str(), 0644);
    {
        ScopedLogCapture log;
        // The same public key as before shows that tightening the mode did not replace the key.
        EXPECT_EQ(StoreSigningKey::LoadOrCreate(path)->PublicKeyBase64(), made->PublicKeyBase64());
        EXPECT_TRUE(log->Contains(LogLevel::Warning, "readable by others"));
    }
    EXPECT_EQ(ModeOf(path), 0600u);

    // Two damaged keys in a row: both copies stay, owner-only, and a new key replaces them.
    for (const char* damage : {"not a key", "still not a key"}) {
        File::WriteAllText(path, damage);
        EXPECT_NE(StoreSigningKey::LoadOrCreate(path)->PublicKeyBase64(), made->PublicKeyBase64());
        EXPECT_EQ(ModeOf(path), 0600u);
    }
    // The literal list is already in sorted order, as SetAsideCopies returns it.
    EXPECT_EQ(SetAsideCopies(path), (std::vector<std::string>{"not a key", "still not a key"}));
}

}  // namespace
}  // namespace engine::test
