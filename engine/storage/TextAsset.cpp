/*
 * Keeps a file's raw bytes beside a text copy.
 */
#include "engine/storage/TextAsset.h"

namespace engine {

// _text is built from the member _bytes, which must stay declared before it.
TextAsset::TextAsset(std::string name, std::vector<std::uint8_t> bytes)
    : _name(std::move(name)), _bytes(std::move(bytes)), _text(_bytes.begin(), _bytes.end()) {
    if (_text.starts_with("\xEF\xBB\xBF")) {
        _text.erase(0, 3);
    }
}

}  // namespace engine
