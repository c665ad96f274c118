// ParseUtils: number text and lists of it read to a value or the default, never raising; lines
// never hold a line break; integer text reads exactly.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "game/Scripts/Utils/Common/Utils/ParseUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input input(data, size);
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) {
        bits = bits << 8 | input.Byte();
    }
    const auto number = static_cast<int>(bits);
    FUZZ_CHECK(ParseUtils::ToInt(std::to_string(number), 0) == number, "integer text does not read exactly");
    const std::vector<std::string> separators{std::string(input.Piece()), ",", ";"};
    const std::string_view text = input.Rest();
    ParseUtils::ToInt(text, -1);
    ParseUtils::ToFloat(text, -1.0f);
    const std::vector<float> values = ParseUtils::StringToFloatList(text, separators);
    ParseUtils::Vec2FromArray(values);
    ParseUtils::Vec3FromArray(values);
    ParseUtils::Vec4FromArray(values);
    ParseUtils::Vec3FromStream(values);
    ParseUtils::FloatArrayToString(separators[0], values);
    for (const std::string& line : ParseUtils::ReadAllLines(text)) {
        FUZZ_CHECK(line.find_first_of("\r\n") == std::string::npos, "a line holds a line break");
    }
    return 0;
}
