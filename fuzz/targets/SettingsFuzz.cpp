// The game's settings assets: any text either reads into each settings type or raises
// ContentException, as SettingsRegistry reads a "<name>.json" file.
#include <cstddef>
#include <cstdint>

#include "engine/storage/ContentException.h"
#include "engine/storage/ContentReader.h"
#include "fuzz/FuzzSupport.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/InitializationQueueConfiguration.h"
#include "game/GeneralPlugin/Runtime/Scripts/Utilities/TargetSettings.h"

namespace {

// Each call builds its own reader and a fresh T, so nothing left from one settings type reaches
// the next. The settings read are dropped; only the kind of exception counts.
template <class T>
void ReadAs(const engine::Json& document) {
    try {
        engine::ContentReader reader("Fuzz/Settings.json", document);
        T settings;
        reader.Read(settings);
    } catch (const engine::ContentException&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    fuzz::Input input(data, size);
    engine::Json document;
    try {
        // Text that does not parse leaves no document to read, so the input ends here.
        document = engine::ContentReader::Parse(input.All(), "Fuzz/Settings.json");
    } catch (const engine::ContentException&) {
        return 0;
    }
    // Both types read the same document. ReadAs catches the refusal itself, so a document that
    // does not suit the first type is still tried on the second.
    ReadAs<Modules::General::Utilities::TargetSettings>(document);
    ReadAs<Modules::General::InitializationQueueConfiguration>(document);
    return 0;
}
