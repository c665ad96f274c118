// Version::Parse ends in a version or one of its documented exceptions; a version reads back from
// its text.
#include <cstddef>
#include <cstdint>

#include "engine/base/Exceptions.h"
#include "engine/base/Version.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input input(data, size);
    try {
        const engine::Version version = engine::Version::Parse(input.All());
        FUZZ_CHECK(engine::Version::Parse(version.ToString()) == version, "version text does not read back");
    } catch (const engine::ArgumentException&) {  // the out-of-range kind included
    } catch (const engine::FormatException&) {
    } catch (const engine::OverflowException&) {
    }
    return 0;
}
