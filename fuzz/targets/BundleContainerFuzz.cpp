// Bundle files as a content server could send them: the whole input is one file. It opens or is
// refused; an opened file's entries lie inside the input, and each entry loads or gives nothing.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/bundles/BundleAssetTypes.h"
#include "engine/bundles/BundleFile.h"
#include "fuzz/FuzzSupport.h"

namespace {

// The smallest record that can be registered, with one int field, so that Load has a type to build
// from an entry.
struct Record {
    int value = 0;
    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("value", value);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    // The target runs many times in one process; the static initializer makes the registration
    // happen only on the first input.
    static const bool registered = [] {
        engine::BundleAssetTypes::Register<Record>("Record");
        return true;
    }();
    (void)registered;
    const auto file = engine::BundleFile::FromBytes(std::vector<std::uint8_t>(data, data + size));
    if (file == nullptr) {
        return 0;
    }
    FUZZ_CHECK(file->Entries().size() <= engine::BundleFile::MaxEntries, "at most the entry limit");
    for (const auto& entry : file->Entries()) {
        // The offset is tested first so that the unsigned subtraction cannot wrap. With a 100-byte
        // input, offset 90 and size 20 give 20 <= 10 and fail, while adding a huge offset and size
        // could wrap round to a small sum.
        FUZZ_CHECK(entry.offset <= size && entry.size <= size - entry.offset, "entries lie inside the input");
        FUZZ_CHECK(engine::BundleFile::IsValidEntryPath(entry.path), "entry paths are plain relative paths");
        const auto bytes = file->Read(entry.path);
        FUZZ_CHECK(bytes.has_value() && bytes->size() == entry.size, "every entry reads");
        engine::BundleAssetTypes::Load(*file, entry.path);
    }
    // The lambda is called in place to collect the content from each entry. It dereferences the
    // bytes without a test because the loop above has already shown that each entry reads. The
    // size limit catches an input whose entries would add up to more data than it holds.
    FUZZ_CHECK(engine::BundleFile::Write(file->Name(),
                                         [&] {
                                             engine::BundleFile::Content content;
                                             for (const auto& entry : file->Entries()) {
                                                 const auto bytes = file->Read(entry.path);
                                                 content.emplace_back(
                                                     entry.path,
                                                     std::vector<std::uint8_t>(bytes->begin(), bytes->end()));
                                             }
                                             return content;
                                         }())
                       .size() <= size,
               "the file rewritten is never larger");
    return 0;
}
