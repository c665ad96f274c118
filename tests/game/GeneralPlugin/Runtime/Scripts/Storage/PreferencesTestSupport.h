/*
 * Shared pieces for the preferences tests: a fixture with its own preferences file, raw lookups
 * that tell a missing entry from a stored one, a scoped time zone, and sample types for enum and
 * object storage. The engine's store is shared, so the fixture opens it on construction and closes
 * it on destruction, before the folder is removed.
 */
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/EnumNames.h"
#include "engine/base/Json.h"
#include "engine/storage/ContentReader.h"
#include "engine/storage/Preferences.h"
#include "tests/support/TempFolder.h"

namespace Modules::General::test {

// A preferences file of its own for one test; the shared store is closed afterwards.
class PreferencesFileTest : public ::testing::Test {
protected:
    // The temp member is built before this body runs, so its path is ready when the store opens.
    PreferencesFileTest() {
        folder = temp.Path();
        engine::Preferences::Open(DatabasePath());
    }
    ~PreferencesFileTest() override {
        engine::Preferences::Close();
        // The error_code overload reports failure without throwing; an exception leaving a
        // destructor would end the process.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::string DatabasePath() const { return (folder / "preferences.sqlite").string(); }
    // Drops the in-memory store and reads the file again, as a new process would.
    void Reopen() { engine::Preferences::Open(DatabasePath()); }

    // Passed as the default of a lookup, so getting it back means no integer is stored. A test
    // must not store this number itself, as it would read as missing.
    static constexpr int NoInt = -123456789;
    static std::optional<int> StoredInt(const std::string& key) {
        const int value = engine::Preferences::GetInt(key, NoInt);
        return value == NoInt ? std::nullopt : std::optional<int>(value);
    }
    static std::optional<std::string> StoredText(const std::string& key) {
        const std::string none = "\x01none";
        const std::string value = engine::Preferences::GetString(key, none);
        return value == none ? std::nullopt : std::optional<std::string>(value);
    }
    TobbleTestSupport::TempFolder temp{"tobble-prefs"};

    std::filesystem::path folder;
};

// Pins the process time zone for one scope.
class FixedZone {
public:
    explicit FixedZone(const char* tz) {
        // The old value is copied because setenv may invalidate the pointer from getenv. An unset
        // TZ stays as no value, and the destructor then unsets it again.
        if (const char* old = std::getenv("TZ")) {
            _old = old;
        }
        setenv("TZ", tz, 1);
        // Makes the C library read TZ again.
        tzset();
    }
    ~FixedZone() {
        if (_old) {
            setenv("TZ", _old->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    std::optional<std::string> _old;
};

enum class Consent { Unknown = 0, Granted = 1, Denied = 2 };

// A small record read and written through one field list.
struct Offer {
    std::string id;
    int price = 0;
    std::vector<int> tiers;
    struct Window {
        int from = 0;
        int to = 0;
        template <class Io>
        void ReadFields(Io& io) {
            io.Field("from", from);
            io.Field("to", to);
        }
        bool operator==(const Window&) const = default;
    } window;

    // One field list for reading and writing.
    template <class Io>
    void ReadFields(Io& io) {
        // The order of these calls is the order of the keys in the written JSON, which a test
        // compares as text.
        io.Field("id", id);
        io.Field("price", price);
        io.Field("tiers", tiers);
        io.Field("window", window);
    }
    bool operator==(const Offer&) const = default;
};

}  // namespace Modules::General::test

// Placed at global scope because a specialization must be declared in a namespace that encloses
// the template's own.
template <>
struct engine::EnumNames<Modules::General::test::Consent> {
    static constexpr std::pair<Modules::General::test::Consent, std::string_view> Names[] = {
        {Modules::General::test::Consent::Unknown, "Unknown"},
        {Modules::General::test::Consent::Granted, "Granted"},
        {Modules::General::test::Consent::Denied, "Denied"},
    };
};
