#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Header lists of the web-request facility: ordered name/value pairs whose names compare without
// regard to letter case, as HTTP defines them.
class WebHeaders {
public:
    using List = std::vector<std::pair<std::string, std::string>>;

    static bool NamesEqual(std::string_view a, std::string_view b);
    static const std::string* Find(const List& headers, std::string_view name);
    static std::optional<std::string> Get(const List& headers, std::string_view name);
    // Replaces the value of an entry of that name in place, or appends a new entry.
    static void Set(List& headers, std::string_view name, std::string_view value);

    // A header name is an HTTP token; a value holds no CR, LF or NUL, so neither can smuggle in
    // another header line.
    static bool IsValidName(std::string_view name);
    static bool IsValidValue(std::string_view value);
};

}  // namespace engine
