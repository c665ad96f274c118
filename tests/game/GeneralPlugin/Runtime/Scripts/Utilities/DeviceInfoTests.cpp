/*
 * Checks the hash helpers against well-known digests, and the device id that is built from them.
 * The id is computed from the device's identifier once, kept in a memory cache and in the
 * preferences, and from then on the stored text wins over the identifier. Tests that need a fresh
 * look must therefore clear the cache, and the stored key too if the id is to be computed again.
 * The remaining tests cover a getter with fixed empty answers and the Android release read over
 * the Java bridge.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Base64.h"
#include "engine/base/Hash.h"
#include "engine/base/Log.h"
#include "engine/platform/java/JavaVm.h"
#include "engine/platform/system/Device.h"
#include "engine/runtime/Engine.h"
#include "engine/storage/Preferences.h"
#include "game/GeneralPlugin/Runtime/Scripts/Storage/CustomPreferences.h"
#include "game/GeneralPlugin/Runtime/Scripts/Utilities/DeviceInfo.h"
#include "game/GeneralPlugin/Runtime/Scripts/Utilities/HashUtilities.h"
#include "game/GeneralPlugin/Runtime/Scripts/Utilities/SavesGetter.h"
#include "game/Scripts/Basement/State/GameState.h"
#include "tests/engine/platform/PlatformTestSupport.h"
#include "tests/game/GeneralPlugin/Runtime/Scripts/Storage/PreferencesTestSupport.h"

namespace Modules::General::test {
namespace {

std::string Bytes(std::size_t count, char byte) {
    return std::string(count, byte);
}

// Takes two digits at a time, so a single digit left at the end is ignored. Text that is not
// hexadecimal makes the conversion throw.
std::string FromHex(std::string_view hex) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    }
    return bytes;
}

TEST(HashUtilities, DigestsOfThePublishedSuites) {
    const std::pair<std::string, const char*> md5[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [data, digest] : md5) {
        EXPECT_EQ(HashUtilities::Md5Hash(data), digest) << data;
    }
    EXPECT_EQ(HashUtilities::Sha1Hash("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(HashUtilities::Sha1Hash("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "84983e441c3bd26ebaae4aa1f95129e5e54670f1");
    // The salt goes after the data.
    EXPECT_EQ(HashUtilities::Sha1Hash("ab", "c"), HashUtilities::Sha1Hash("abc"));
    // Swapping data and salt joins to "cab" and not "abc", so this fails if the salt is ever put
    // in front.
    EXPECT_NE(HashUtilities::Sha1Hash("c", "ab"), HashUtilities::Sha1Hash("abc"));
    const std::vector<std::uint8_t> bytes{'a', 'b'};
    // The byte overload must agree with the text one: the bytes a and b with the salt "c" give the
    // digest of "abc" from the table above.
    EXPECT_EQ(HashUtilities::Md5Hash(bytes, "c"), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(HashUtilities, HmacSha256OfThePublishedCasesAsBase64) {
    struct Case {
        std::string key;
        std::string data;
        const char* hex;
    };
    const Case cases[] = {
        {Bytes(20, '\x0b'), "Hi There", "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {"Jefe", "what do ya want for nothing?",
         "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {Bytes(20, '\xaa'), Bytes(50, '\xdd'),
         "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe"},
        {FromHex("0102030405060708090a0b0c0d0e0f10111213141516171819"), Bytes(50, '\xcd'),
         "82558a389a443c0ea4cc819899f2083a85f0faa3e578f8077a2e3ff46729665b"},
        {Bytes(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
        {Bytes(131, '\xaa'),
         "This is a test using a larger than block-size key and a larger than block-size data. The key needs "
         "to be "
         "hashed before being used by the HMAC algorithm.",
         "9b09ffa71b942fcb27635fbcd5b0e944bfdc63644f0713938a7f51535c3a35e2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hex);
        // The data comes first and the key second, the other way round from the fields of the
        // case. Both are strings, so a mix-up would compile and only show as a wrong digest.
        const std::string result = HashUtilities::SHA256HMAC(c.data, c.key);
        // The digest has 32 bytes, and Base64 writes 4 characters for every 3 bytes begun: 11
        // groups, or 44 characters with the padding.
        EXPECT_EQ(result.size(), 44u);
        EXPECT_EQ(engine::Base64::DecodeToString(result), FromHex(c.hex));
    }
}

TEST(SavesGetter, AnswersNothing) {
    // The counts are zero, the optional values are absent and the parts list is empty, so callers
    // have to cope with missing data.
    EXPECT_EQ(SavesGetter::GetSubscriptionStatus(), 0);
    EXPECT_EQ(SavesGetter::GetKnockOutsCount(), 0);
    EXPECT_FALSE(SavesGetter::GetCoinsCount());
    EXPECT_FALSE(SavesGetter::GetGemsCount());
    EXPECT_FALSE(SavesGetter::GetUnlockedProducts());
    EXPECT_TRUE(SavesGetter::GetWeaponPartsData().empty());
}

class DeviceInfoTest : public PreferencesFileTest {
protected:
    // The game state outlives a single test, so it is dropped before and after each one to keep
    // them independent.
    DeviceInfoTest() { Basement::GameState::Forget(); }
    ~DeviceInfoTest() override { Basement::GameState::Forget(); }
    // A new process on the same preferences file.
    void Restart() {
        // The order matters: unsaved values would be lost on reopening, and without the cache
        // reset the id would come from memory instead of the file.
        engine::Preferences::Save();
        Reopen();
        DeviceInfo::ResetCache();
    }
    static std::string Request() {
        std::string answer;
        // The callback writes to a local, which works because the id is delivered during the call.
        // If it were not, the result would be an empty string.
        DeviceInfo::RequestDeviceId([&](const std::string& id) { answer = id; });
        return answer;
    }

    // Owns the device identifiers the tests set; its end puts the device back.
    engine::Engine engine;
};

TEST_F(DeviceInfoTest, IdIsTheSaltedHashOfTheLowerCasedIdentifierAndStaysStored) {
    engine::Device::SetUniqueIdentifier("ABC-def-Ä");
    const std::string id = Request();
    // Only the ASCII letters are lowered: the Ä stays as it is in the expected text. Lowering it
    // too would change the hash, and with it the id.
    EXPECT_EQ(id, engine::Hash::Sha1Hex(std::string("abc-def-Ä") + DeviceInfo::DeviceIdHashSalt));
    EXPECT_EQ(id.size(), 40u);
    EXPECT_EQ(StoredText(DeviceInfo::DeviceIdKey), id);
    // The id is set in the preferences but not yet written to disk, so it survives a restart only
    // once something saves them.
    EXPECT_TRUE(engine::Preferences::Store().HasUnsavedChanges());

    // Another letter case gives the same id; a later identifier change does not change the stored one.
    Restart();
    // The stored id has to go, or it would be returned without the new spelling ever being hashed.
    engine::Preferences::DeleteAll();
    engine::Device::SetUniqueIdentifier("abc-DEF-Ä");
    EXPECT_EQ(Request(), id);
    Restart();
    engine::Device::SetUniqueIdentifier("other");
    EXPECT_EQ(Request(), id);

    // A stored id is used as it is.
    engine::Preferences::SetString(DeviceInfo::DeviceIdKey, "not a hash");
    // The cache still holds the earlier id and would hide the text just stored.
    DeviceInfo::ResetCache();
    EXPECT_EQ(Request(), "not a hash");
    const auto task = DeviceInfo::RequestDeviceIdAsync();
    // With an id at hand the task is already complete on return, so no frame has to run.
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), "not a hash");
}

TEST_F(DeviceInfoTest, AnEmptyIdentifierGivesARandomIdOnce) {
    engine::Device::SetUniqueIdentifier("");
    engine::ScopedLogCapture log;
    const std::string id = Request();
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "no device identifier"));
    // Hashing the empty identifier with the salt would give the same id to every device that
    // reports none, so a random one is used instead.
    EXPECT_NE(id, engine::Hash::Sha1Hex(DeviceInfo::DeviceIdHashSalt));
    EXPECT_EQ(id.size(), 40u);
    Restart();
    // The random id was stored, so it stays the same after a restart. Once both cache and
    // preferences are cleared, a different one is drawn.
    EXPECT_EQ(Request(), id);
    DeviceInfo::ResetCache();
    engine::Preferences::DeleteAll();
    EXPECT_NE(Request(), id);
}

class OperationSystemVersionTest : public engine::test::AndroidSideTest {};

TEST_F(OperationSystemVersionTest, ReadsTheReleaseOnTheBridge) {
    // The release is set on the simulated Java side, so the value returned must have come over the
    // bridge.
    side->System().SetRelease("13");
    EXPECT_EQ(DeviceInfo::OperationSystemVersion(), "13");
}

}  // namespace
}  // namespace Modules::General::test
