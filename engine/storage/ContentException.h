#pragma once

#include <string>

#include "engine/base/Exceptions.h"

namespace engine {

// Content that cannot be read as what the code expects: a syntax error or a value of the wrong
// kind. The message names the file and the key ("a.b[2].c"; empty for the top level).
class ContentException : public JsonConversionException {
public:
    ContentException(std::string file, std::string key, const std::string& problem);

    const std::string& File() const noexcept { return _file; }
    const std::string& Key() const noexcept { return _key; }
    const char* KindName() const noexcept override { return "ContentException"; }

private:
    std::string _file;
    std::string _key;
};

}  // namespace engine
