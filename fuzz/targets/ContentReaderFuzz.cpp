// ContentReader: any text either reads into a record using every kind of field the reader knows,
// or raises ContentException. Nested records and Json fields follow the text's own depth.
// An input starting with byte 1 is a pattern "prefix\0open\0middle\0close\0suffix" standing for
// prefix + open x 50,000 + middle + close x 50,000 + suffix, so that a seed of a few bytes
// nests deep enough to overflow the stack of a reader without a depth limit.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/storage/ContentException.h"
#include "engine/storage/ContentReader.h"
#include "fuzz/FuzzSupport.h"

namespace {

// Gives the reader an enum field to fill, with the values 0 to 2 named.
enum class Kind { None = 0, Some = 1, Many = 2 };

// A flat record used as an element of a list, a value of a map and the target of an owning pointer
// in Everything.
struct Leaf {
    int count = 0;
    std::string name;
    void ReadFields(engine::ContentReader& reader) {
        reader.Field("count", count);
        reader.Field("name", name);
    }
};

// Refers to itself in two ways, through a list and through a pointer, so the text alone decides
// how deep ReadFields recurses on either path.
struct Tree {
    std::vector<Tree> children;
    std::shared_ptr<Tree> next;
    void ReadFields(engine::ContentReader& reader) {
        reader.Field("children", children);
        reader.Field("next", next);
    }
};

// Holds one member for each kind of field under test. A new kind needs both a member here and a
// matching Field call in ReadFields, or the fuzzer never reaches it.
struct Everything {
    bool flag = false;
    int number = 0;
    std::int64_t big = 0;
    std::uint8_t small = 0;
    unsigned positive = 0;
    float ratio = 0;
    double precise = 0;
    std::string text;
    Kind kind = Kind::None;
    engine::Vector2 v2;
    engine::Vector3 v3;
    engine::Vector4 v4;
    engine::Vector2Int cell;
    engine::Quaternion rotation;
    engine::Color color;
    engine::Color32 color32;
    engine::Json raw;
    std::vector<int> numbers;
    std::vector<Leaf> leaves;
    std::map<std::string, float> weights;
    std::unordered_map<std::string, Leaf> named;
    std::optional<int> maybe;
    std::unique_ptr<Leaf> owned;
    Tree tree;

    void ReadFields(engine::ContentReader& reader) {
        reader.Field("flag", flag);
        reader.Field("number", number);
        reader.Field("big", big);
        reader.Field("small", small);
        reader.Field("positive", positive);
        reader.Field("ratio", ratio);
        reader.Field("precise", precise);
        reader.Field("text", text);
        reader.Field("kind", kind);
        reader.Field("v2", v2);
        reader.Field("v3", v3);
        reader.Field("v4", v4);
        reader.Field("cell", cell);
        reader.Field("rotation", rotation);
        reader.Field("color", color);
        reader.Field("color32", color32);
        reader.Field("raw", raw);
        reader.Field("numbers", numbers);
        reader.Field("leaves", leaves);
        reader.Field("weights", weights);
        reader.Field("named", named);
        reader.Field("maybe", maybe);
        reader.Field("owned", owned);
        reader.Field("tree", tree);
    }
};

}  // namespace

namespace {

constexpr int kPatternRepeats = 50'000;

// Pieces are taken in the order they stand in the input, and missing ones come back empty. With
// "[" as open, "]" as close and the rest empty, the text becomes 100,000 characters that nest
// 50,000 arrays. The suffix takes everything left, so it may itself contain NUL bytes.
std::string Expand(fuzz::Input& input) {
    const std::string_view prefix = input.Piece();
    const std::string_view open = input.Piece();
    const std::string_view middle = input.Piece();
    const std::string_view close = input.Piece();
    const std::string_view suffix = input.Rest();
    std::string text(prefix);
    for (int i = 0; i < kPatternRepeats; ++i) {
        text += open;
    }
    text += middle;
    for (int i = 0; i < kPatternRepeats; ++i) {
        text += close;
    }
    text += suffix;
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    fuzz::Input input(data, size);
    std::string text(input.All());
    // No JSON document can start with byte 1, so the marker takes no valid plain text away from
    // the fuzzer.
    if (!text.empty() && text.front() == '\x01') {
        // Drops the marker, which would otherwise become the first character of the prefix.
        input.Byte();
        text = Expand(input);
    }
    try {
        // Parsing and reading share the try block because either may refuse the text. The document
        // is declared before the reader and so outlives it.
        const engine::Json document = engine::ContentReader::Parse(text, "Fuzz/Content.json");
        engine::ContentReader reader("Fuzz/Content.json", document);
        Everything value;
        reader.Read(value);
    } catch (const engine::ContentException&) {
    }
    return 0;
}
