#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A text or binary file among the resources (".txt", ".json", ".bytes", ...), loaded whole.
class TextAsset {
public:
    TextAsset(std::string name, std::vector<std::uint8_t> bytes);

    // The file name without folder and extension.
    const std::string& Name() const { return _name; }
    // The content as UTF-8 text, without a byte-order mark.
    const std::string& Text() const { return _text; }
    const std::vector<std::uint8_t>& Bytes() const { return _bytes; }

private:
    std::string _name;
    std::vector<std::uint8_t> _bytes;
    std::string _text;
};

}  // namespace engine
